/*
 * Draws an image's fill and then its border, both from the RectTransform's rectangle in the node's
 * local space. Whole rectangles, rounded rectangles and true circles go straight to the painter's
 * own shapes. Everything else becomes polygons: Outline() gives the shape's points,
 * VisiblePieces() cuts them to the fill amount, and Draw() paints each piece flat or as a coloured
 * mesh.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/render/Painter.h"
#include "platform/render/Triangulate.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

namespace {

// The same product as DrawnColor(), for the border and the gradient's far colour.
Color Times(Color c, Color tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// The inset stops at half the shorter side so no size turns negative: 100 x 40 inset by 30 uses 20
// and gives 60 x 0.
UiRect Inset(const UiRect& r, float by) {
    by = std::min(by, std::min(r.width, r.height) * 0.5f);
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace

std::vector<Vec2> Image::Outline(int segmentsPerQuarter) const {
    const RectTransform* rt = Rect();
    if (!rt) return {};
    return ShapeOutline(shape, rt->Rect(), cornerRadius, polygon, segmentsPerQuarter);
}

std::vector<std::vector<Vec2>> Image::VisiblePieces(int segmentsPerQuarter) const {
    const RectTransform* rt = Rect();
    if (!rt) return {};
    std::vector<Vec2> outline = Outline(segmentsPerQuarter);
    // A Simple image ignores fillAmount; an outline of fewer than three points gives no piece.
    if (type == Type::Simple) {
        std::vector<std::vector<Vec2>> whole;
        if (outline.size() >= 3) whole.push_back(std::move(outline));
        return whole;
    }
    return FillPieces(outline, rt->Rect(), fillMethod, fillOrigin, fillClockwise,
                      Clamp01(fillAmount));
}

void Image::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = Rect();
    if (!rt || !ctx.painter) return;
    const UiRect r = rt->Rect();
    // Also matters to the gradient below, which divides by the width or height.
    if (r.IsEmpty()) return;
    Painter& p = *ctx.painter;
    p.SetModel(transform->WorldMatrix());

    const Color fill = DrawnColor(ctx.alpha);
    const Color border = Times(outlineColor, Tint(), ctx.alpha);
    const bool gradient = shape == ImageShape::Gradient;
    const float curve =
        shape == ImageShape::Circle ? std::min(r.width, r.height) * 0.5f : cornerRadius;
    const int segments = SegmentsForRadius(curve * p.PixelScale());
    // A Filled image at 1 or more counts as whole and can use the direct shapes.
    const bool whole = type == Type::Simple || fillAmount >= 1;
    // The circle and ring calls take one radius, so an ellipse has to go through its outline.
    const bool square = std::abs(r.width - r.height) < 1e-3f;

    // A gradient from a clear colour still has to be drawn if its other end shows.
    if (fill.a > 0 || (gradient && gradientColor.a > 0)) {
        if (whole && !gradient && shape == ImageShape::Rect) {
            p.Rect(r.Center(), r.Size(), fill);
        } else if (whole && !gradient && shape == ImageShape::RoundedRect) {
            p.RoundedRect(r.Center(), r.Size(), cornerRadius, fill);
        } else if (whole && !gradient && shape == ImageShape::Circle && square) {
            p.Circle(r.Center(), r.width * 0.5f, fill);
        } else {
            const Color to = Times(gradientColor, Tint(), ctx.alpha);
            std::vector<int> indices, scratch;
            std::vector<Color> colors;
            for (const auto& piece : VisiblePieces(segments)) {
                if (!gradient) {
                    p.Polygon(piece, fill);
                    continue;
                }
                // Colour is linear in position, so colouring the corners blends it exactly.
                colors.clear();
                for (Vec2 q : piece) {
                    // Measured over the full rectangle, not the piece, so a bar filled to 0.25
                    // shows the first quarter of the blend instead of squeezing all of it in.
                    float t = gradientHorizontal ? (q.x - r.x) / r.width : (q.y - r.y) / r.height;
                    colors.push_back(Color::Lerp(fill, to, Clamp01(t)));
                }
                indices.clear();
                TriangulatePolygon(piece, indices, scratch);
                p.Mesh(piece, colors, indices);
            }
        }
    }

    // The border runs round the whole shape, filled or not: it is the rim of a bar or a dial.
    if (outlineWidth > 0 && border.a > 0) {
        const float w = std::min(outlineWidth, std::min(r.width, r.height) * 0.5f);
        if (shape == ImageShape::Rect || shape == ImageShape::RoundedRect || gradient) {
            p.RoundedRectOutline(r.Center(), r.Size(),
                                 shape == ImageShape::Rect ? 0.0f : cornerRadius, w, border);
        } else if (shape == ImageShape::Circle && square) {
            // The radius is pulled in by half the width so a stroke centred on it ends at the
            // shape's edge: radius 50 and width 10 give 45.
            p.Ring(r.Center(), r.width * 0.5f - w * 0.5f, w, border);
        } else if (shape == ImageShape::Circle) {
            p.Polyline(ShapeOutline(shape, Inset(r, w * 0.5f), 0, {}, segments), w, border, true);
        } else {
            p.Polyline(Outline(segments), w, border, true);
        }
    }
}

}  // namespace kelvo
