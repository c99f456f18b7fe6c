#pragma once
// How a text looks: size, weight, colour, alignment and outline or shadow.
#include "platform/Math.h"

namespace kelvo {

/// DejaVu Sans for body text, DejaVu Sans Bold for titles, buttons and HUD numbers.
enum class FontWeight { Regular, Bold };
/// Which side of the text its position marks, across and down.
enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };
/// A dark edge that keeps white text readable on the world.
enum class TextEffect { None, Outline, Shadow };

/// Style of one text; lengths are in the local units of the transform the text is drawn with.
struct TextStyle {
    /// Em height of the font in local units (a UI text at the 1080 reference uses e.g. 48).
    float fontSize = 0.5f;
    FontWeight weight = FontWeight::Regular;
    Color color = Color::White();
    /// Which edge (or the centre) of the text sits on the drawing position.
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Hex(0x101010);
    /// Outline width or shadow distance as a fraction of the font size.
    float effectSize = 0.08f;
    /// Colour tags (<color=yellow>...</color>) colour their span instead of being drawn.
    bool richText = true;
    /// Lines break at spaces to stay within this width (local units); 0 keeps whole lines.
    float wrapWidth = 0;
    /// Distance between lines as a multiple of the font's line height.
    float lineSpacing = 1;
};

}  // namespace kelvo
