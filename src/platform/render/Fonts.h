#pragma once
// The game's two fonts (regular and bold), opened through SDL_ttf at the pixel sizes texts need,
// and the text measure used for layout.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/TextStyle.h"

namespace kelvo {

/// The font files texts are drawn with.
class Fonts {
public:
    /// Font file of a weight; defaults are DejaVu Sans and DejaVu Sans Bold from the system fonts.
    static void SetFontFile(FontWeight weight, std::string path);
    static const std::string& FontFile(FontWeight weight);
    /// Changes whenever a font file is replaced; text caches drop their textures then.
    static int Generation();
    /// Closes every open font (they reopen on demand).
    static void CloseAll();
};

/// Pixel size a text of `emPixels` is rasterised at: whole pixels for small sizes, a few percent
/// apart above, so texts that scale in do not rasterise every frame.
int QuantizeFontPixels(float emPixels);

/// Size of a text block in the units of `style.fontSize`, without outline or shadow. With
/// `pixelsPerUnit` (the scale it is drawn at) it matches the drawn block exactly; without it the
/// text is measured at a fixed size and scaled, which is within a pixel or two.
Vec2 MeasureText(std::string_view text, const TextStyle& style, float pixelsPerUnit = 0);

}  // namespace kelvo
