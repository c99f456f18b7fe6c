#pragma once
// Engine-internal: opening fonts and breaking a plain text into lines. Included by the text
// drawing code only (it speaks SDL_ttf).
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/render/TextStyle.h"

namespace kelvo {

/// The font of a weight at a pixel size, with an outline in pixels; nullptr when the font file
/// cannot be read (logged once per file).
TTF_Font* OpenFont(FontWeight weight, int pixelSize, int outlinePixels = 0);

struct TextLine {
    int begin = 0, end = 0;  // bytes of the plain text
    int width = 0;           // pixels
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0, height = 0;
    int lineStep = 0;
};

/// Lines of `plain`: breaks at '\n' and, with `wrapPixels` > 0, at spaces so lines fit.
void LayoutText(TTF_Font* font, const std::string& plain, int wrapPixels, float lineSpacing,
                TextBlock& out);

/// Width in pixels of plain[begin, end).
int TextWidth(TTF_Font* font, const std::string& plain, int begin, int end);

}  // namespace kelvo
