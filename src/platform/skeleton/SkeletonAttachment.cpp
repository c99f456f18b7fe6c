#include "platform/skeleton/SkeletonAttachment.h"

#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"

namespace kelvo {

SkeletonAttachment& SkeletonAttachment::Add(Shape shape, bool tintBySkin) {
    shapes.push_back({std::move(shape), tintBySkin});
    return *this;
}

void SkeletonAttachment::Draw(Painter& painter, Color tint,
                              const std::optional<Color>& skinColor) const {
    for (const AttachmentShape& piece : shapes) {
        const Shape& s = piece.shape;
        if (!s.visible) continue;
        const Color own = piece.tintBySkin && skinColor ? *skinColor : s.color;
        const Color c = MultiplyColors(own, tint);
        if (c.a <= 0) continue;
        const LineCap cap = s.roundCaps ? LineCap::Round : LineCap::Butt;
        switch (s.kind) {
            case Shape::Kind::Line:
                if (s.points.size() >= 2) painter.Line(s.points[0], s.points[1], s.width, c, cap);
                break;
            case Shape::Kind::Polyline:
                if (s.points.size() >= 2) painter.Polyline(s.points, s.width, c, s.closed, cap);
                break;
            case Shape::Kind::Circle:
                painter.Circle(s.center, s.radius, c);
                break;
            case Shape::Kind::Ring:
                painter.Ring(s.center, s.radius, s.width, c);
                break;
            case Shape::Kind::Arc:
                painter.Arc(s.center, s.radius, s.startAngle, s.endAngle, s.width, c, s.endWidth);
                break;
            case Shape::Kind::Polygon:
                if (s.points.size() >= 3) painter.Polygon(s.points, c);
                break;
            case Shape::Kind::RoundedRect:
                painter.RoundedRect(s.center, s.size, s.cornerRadius, c);
                break;
            case Shape::Kind::RoundedRectOutline:
                painter.RoundedRectOutline(s.center, s.size, s.cornerRadius, s.width, c);
                break;
            case Shape::Kind::GradientRect:
                painter.GradientRect(s.center, s.size, c, MultiplyColors(s.color2, tint));
                break;
        }
    }
}

}  // namespace kelvo
