#pragma once
// The shapes of UI images as polygons in the element's local space, and the part of a shape a
// fill amount leaves showing (a health bar's green, a radial countdown). Pure geometry: no
// drawing, no engine.
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiRect.h"

namespace kelvo {

/// What an image looks like inside its rectangle.
enum class ImageShape {
    Rect,
    /// Corners rounded by the image's corner radius.
    RoundedRect,
    /// The ellipse inscribed in the rectangle (a circle when it is square).
    Circle,
    /// The image's own points, normalised in the rectangle (0,0 lower-left, 1,1 upper-right).
    Polygon,
    /// A rounded rectangle (radius 0 for square corners) blended between two colours.
    Gradient,
};

/// How a filled image shows its fill amount.
enum class FillMethod {
    /// Grows from the left (origin 0) or the right (origin 1).
    Horizontal,
    /// Grows from the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// Sweeps around the centre, starting at the top (origin 0), right (1), bottom (2) or left (3).
    Radial360,
};

/// The outline of a shape, counter-clockwise. `segmentsPerQuarter` sets how round curves are.
std::vector<Vec2> ShapeOutline(ImageShape shape, const UiRect& rect, float cornerRadius,
                               std::span<const Vec2> normalizedPoints, int segmentsPerQuarter);

/// The pieces of `outline` that a fill of `amount` (0..1) shows; each piece is a polygon (convex
/// when the outline is). Empty at 0, the whole outline at 1.
std::vector<std::vector<Vec2>> FillPieces(std::span<const Vec2> outline, const UiRect& rect,
                                          FillMethod method, int origin, bool clockwise,
                                          float amount);

/// The part of `subject` inside the convex polygon `clip` (Sutherland-Hodgman; any windings).
std::vector<Vec2> ClipToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip);

/// Area enclosed by a simple polygon (always positive).
float PolygonArea(std::span<const Vec2> points);

/// How many segments a quarter circle of `pixelRadius` needs to look round.
int SegmentsForRadius(float pixelRadius);

}  // namespace kelvo
