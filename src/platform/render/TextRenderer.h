#pragma once
// A text in the world (damage numbers, labels over fighters), drawn with the node's matrix.
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"
#include "platform/tween/ColorTarget.h"

namespace kelvo {

/// A text drawn in its node's space (font size in local units).
class TextRenderer : public Drawable, public ColorTarget {
public:
    /// UTF-8; colour tags are read when richText is on.
    std::string text;
    /// Em height in the node's local units.
    float fontSize = 0.5f;
    FontWeight weight = FontWeight::Bold;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Hex(0x101010);
    /// Outline width or shadow distance as a fraction of the font size.
    float effectSize = 0.08f;
    bool richText = true;
    /// Local units; 0 keeps whole lines.
    float wrapWidth = 0;
    float lineSpacing = 1;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    /// The fields as a style for the painter or MeasureText.
    TextStyle Style() const;
    /// Size of the text block in local units (see MeasureText).
    Vec2 Measure() const;

    void Draw(Painter& painter) const override;
};

}  // namespace kelvo
