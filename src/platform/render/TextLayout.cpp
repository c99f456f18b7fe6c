/*
 * Breaks a text into lines given as byte ranges, with widths measured by SDL_ttf. LayoutText cuts
 * at newlines and passes each piece through WrapParagraph when a wrap width is set. The block's
 * width is then its widest line, and its height follows from the line count.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Greedy: words are added until the line gets too wide, then it is cut after the last one that
// fitted. If "aa bb cc" has room for "aa bb", the lines are [0, 5) and [6, 8). An empty range
// still gives one empty line.
void WrapParagraph(TTF_Font* font, const std::string& plain, int begin, int end, int wrapPixels,
                   std::vector<TextLine>& lines) {
    int lineStart = begin;
    int lastFit = -1;  // end of the last word that fitted on this line
    int i = begin;
    while (true) {
        int wordEnd = i;
        while (wordEnd < end && plain[size_t(wordEnd)] != ' ') ++wordEnd;
        const int w = TextWidth(font, plain, lineStart, wordEnd);
        if (w > wrapPixels && lastFit > lineStart) {
            lines.push_back({lineStart, lastFit, TextWidth(font, plain, lineStart, lastFit)});
            lineStart = lastFit;
            while (lineStart < end && plain[size_t(lineStart)] == ' ') ++lineStart;
            lastFit = -1;
            i = lineStart;
            continue;  // the word that did not fit starts the next line
        }
        // A single word wider than the wrap keeps its line to itself.
        lastFit = wordEnd;
        if (wordEnd >= end) {
            lines.push_back({lineStart, wordEnd, w});
            return;
        }
        i = wordEnd + 1;
    }
}

}  // namespace

int TextWidth(TTF_Font* font, const std::string& plain, int begin, int end) {
    if (end <= begin) return 0;
    const std::string part = plain.substr(size_t(begin), size_t(end - begin));
    int w = 0, h = 0;
    // A failed measurement counts as zero width.
    if (TTF_SizeUTF8(font, part.c_str(), &w, &h) != 0) return 0;
    return w;
}

void LayoutText(TTF_Font* font, const std::string& plain, int wrapPixels, float lineSpacing,
                TextBlock& out) {
    out.lines.clear();
    out.lineStep = std::max(1, int(std::lround(float(TTF_FontLineSkip(font)) * lineSpacing)));
    const int n = int(plain.size());
    int start = 0;
    while (true) {
        const size_t nl = plain.find('\n', size_t(start));
        const int end = nl == std::string::npos ? n : int(nl);
        int lineEnd = end;
        // Drops the carriage return of a "\r\n" ending.
        if (lineEnd > start && plain[size_t(lineEnd - 1)] == '\r') --lineEnd;
        if (wrapPixels > 0)
            WrapParagraph(font, plain, start, lineEnd, wrapPixels, out.lines);
        else
            out.lines.push_back({start, lineEnd, TextWidth(font, plain, start, lineEnd)});
        if (nl == std::string::npos) break;
        start = int(nl) + 1;
    }
    out.width = 0;
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    // The last line adds a full font height instead of a step: three lines with step 20 and height
    // 24 give 64. There is always at least one line, so the subtraction cannot wrap.
    out.height = int(out.lines.size() - 1) * out.lineStep + TTF_FontHeight(font);
}

}  // namespace kelvo
