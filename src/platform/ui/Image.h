#pragma once
// A UI image drawn from geometry: a rectangle, rounded rectangle, circle, custom polygon or
// gradient, with an optional outline, and an optional fill amount that shows only part of it
// (health bars, progress bars, radial countdowns).
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

namespace kelvo {

class Image : public Graphic {
public:
    enum class Type {
        /// The whole shape.
        Simple,
        /// Only the share `fillAmount` of it, laid out by `fillMethod`.
        Filled,
    };

    ImageShape shape = ImageShape::Rect;
    /// Corner radius of rounded rectangles and gradients, reference units.
    float cornerRadius = 16;
    /// Points of a Polygon shape, normalised in the rectangle, in order around it.
    std::vector<Vec2> polygon;
    /// Gradient shapes blend from `color` (bottom, or left) to this (top, or right).
    Color gradientColor = Color::White();
    /// Gradient shapes blend left to right instead of bottom to top.
    bool gradientHorizontal = false;
    /// Border inside the shape; no border when the width is 0. Reference units.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts; see FillMethod (default: left, bottom, top).
    int fillOrigin = 0;
    /// Radial fills sweep clockwise (else counter-clockwise).
    bool fillClockwise = true;
    /// Share shown by a Filled image, 0..1.
    float fillAmount = 1;

    /// The shape's outline in local space (pivot at the origin).
    std::vector<Vec2> Outline(int segmentsPerQuarter = 8) const;
    /// The polygons drawn for the fill (the whole outline for a Simple image).
    std::vector<std::vector<Vec2>> VisiblePieces(int segmentsPerQuarter = 8) const;

    void Draw(UiDrawContext& ctx) const override;
};

}  // namespace kelvo
