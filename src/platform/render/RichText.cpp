/*
 * Turns text with colour tags into plain text plus byte ranges to colour, in three passes over one
 * token list. The first pass cuts the source into text, opening and closing tokens, the second
 * pairs closings with openings through a stack, and the third copies out what is to be drawn and
 * records the spans. Tokens hold byte positions in the source, so a tag that finds no partner can
 * still be copied unchanged. Text without any '<' skips all of this.
 */
#include "platform/render/RichText.h"

#include <cctype>
#include <cstdint>

namespace kelvo {
namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// the bytes of non-ASCII UTF-8 text can be where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// `at` must not exceed text.size(), or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() &&
           EqualsNoCase(text.substr(at, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Token {
    enum Kind { Text, Open, Close } kind;
    size_t begin, end;  // source bytes
    Color color;
    int match = -1;
    int span = -1;
};

}  // namespace

// `out` is written only on success. "#FF8000" gives the bytes 255, 128, 0 and the preset alpha
// 255, so roughly (1, 0.5, 0, 1).
bool ParseNamedColor(std::string_view name, Color& out) {
    if (!name.empty() && name[0] == '#') {
        const std::string_view hex = name.substr(1);
        // The length check also guarantees that hex[i + 1] exists for each pair read below.
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = uint32_t(hi * 16 + lo);
        }
        out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f,
               float(v[3]) / 255.0f};
        return true;
    }
    for (const NamedColor& c : kNamedColors)
        if (EqualsNoCase(name, c.name)) {
            out = Color::Hex(c.rgb);
            return true;
        }
    return false;
}

void ParseRichText(std::string_view text, std::string& plain, std::vector<ColorSpan>& spans) {
    plain.clear();
    spans.clear();
    if (text.find('<') == std::string_view::npos) {
        plain.assign(text);
        return;
    }
    std::vector<Token> tokens;
    size_t textStart = 0, i = 0;
    // Emits the pending text before a tag, or nothing when two tags touch.
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({Token::Text, textStart, upTo, {}});
    };
    constexpr std::string_view kClose = "</color>", kOpen = "<color=";
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (StartsWithNoCase(text, i, kClose)) {
            flushText(i);
            tokens.push_back({Token::Close, i, i + kClose.size(), {}});
            i += kClose.size();
            textStart = i;
            continue;
        }
        if (StartsWithNoCase(text, i, kOpen)) {
            const size_t gt = text.find('>', i + kOpen.size());
            const size_t lt = text.find('<', i + 1);
            // A '<' before the next '>' means this tag was never finished, so it stays text and
            // scanning resumes one character later.
            if (gt != std::string_view::npos && (lt == std::string_view::npos || lt > gt)) {
                std::string_view value = text.substr(i + kOpen.size(), gt - i - kOpen.size());
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                Color c;
                if (ParseNamedColor(value, c)) {
                    flushText(i);
                    tokens.push_back({Token::Open, i, gt + 1, c});
                    i = gt + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        ++i;  // any other '<' is just a character
    }
    flushText(text.size());

    // Indices of openings still waiting; a closing takes the innermost one. Openings left here at
    // the end keep match -1.
    std::vector<int> open;
    for (int t = 0; t < int(tokens.size()); ++t) {
        if (tokens[size_t(t)].kind == Token::Open) {
            open.push_back(t);
        } else if (tokens[size_t(t)].kind == Token::Close && !open.empty()) {
            tokens[size_t(t)].match = open.back();
            tokens[size_t(open.back())].match = t;
            open.pop_back();
        }
    }
    // For "a<color=red>b</color>c" the plain text becomes "abc" and the span is [1, 2).
    for (Token& t : tokens) {
        if (t.kind == Token::Text || t.match < 0) {
            plain.append(text.substr(t.begin, t.end - t.begin));
        } else if (t.kind == Token::Open) {
            // The span is added at its opening, which puts outer spans before inner ones; its end
            // is filled in when the matching closing arrives.
            t.span = int(spans.size());
            spans.push_back({int(plain.size()), int(plain.size()), t.color});
        } else {
            spans[size_t(tokens[size_t(t.match)].span)].end = int(plain.size());
        }
    }
}

}  // namespace kelvo
