#pragma once
// A UI text: words in a rectangle, aligned nine ways, wrapped at its width or shrunk to fit
// (best fit, down to a minimum size), with rich-text colour tags and an outline or shadow so
// white text reads over the world. Sizes are reference units (body 36, buttons 48, titles 72).
#include <string>

#include "platform/render/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace kelvo {

/// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What a line too long for the rectangle does.
enum class HorizontalWrapMode {
    /// Breaks at spaces to stay within the width.
    Wrap,
    /// Runs on past the edges.
    Overflow,
};

class Text : public Graphic {
public:
    Text();

    std::string text;
    /// Em height, reference units; with best fit, the largest size tried.
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Colour tags (<color=yellow>...</color>) colour their span instead of being shown.
    bool richText = true;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Hex(0x101010);
    /// Outline width or shadow distance as a share of the font size.
    float effectSize = 0.08f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Shrinks the text, from fontSize down to resizeTextMinSize, until it fits the rectangle.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    /// Distance between lines as a multiple of the font's line height.
    float lineSpacing = 1;

    /// The size the text is drawn at: fontSize, or what best fit chose.
    float FittedFontSize() const;
    /// The style the text is drawn with at `size`, placed by its alignment.
    TextStyle Style(float size) const;
    /// The text's size at `fontSize` on one line per paragraph (no wrapping), reference units.
    Vec2 PreferredSize() const;
    /// Where the text is anchored in its rectangle (the point Painter::Text places it at).
    Vec2 AnchorPoint() const;

    void Draw(UiDrawContext& ctx) const override;

private:
    struct FitCache {
        std::string text;
        float fontSize = -1, minSize = -1, width = -1, height = -1, lineSpacing = -1;
        bool bold = false, richText = false, wrap = false;
        float fitted = 0;
    };
    mutable FitCache fit_;
};

}  // namespace kelvo
