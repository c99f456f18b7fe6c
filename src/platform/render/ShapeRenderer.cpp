/*
 * Draws a list of shapes in list order by setting the node's world matrix once and passing each
 * visible shape to the painter call for its kind. Tint and fade are combined once per draw and
 * multiplied into each shape's colour, leaving the stored colours untouched.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/Node.h"
#include "platform/render/Painter.h"

namespace kelvo {

int ShapeRenderer::Add(Shape shape) {
    shapes.push_back(std::move(shape));
    return int(shapes.size()) - 1;
}

// A linear search. The pointer refers into the vector, so adding a shape may invalidate it.
Shape* ShapeRenderer::Find(std::string_view name) {
    for (Shape& s : shapes)
        if (s.name == name) return &s;
    return nullptr;
}

void ShapeRenderer::Draw(Painter& painter) const {
    // The two fades multiply: a tint alpha of 0.5 with `alpha` 0.5 gives 0.25. At zero or below
    // the whole figure is skipped.
    const Color tint = MultiplyColors(color, {1, 1, 1, alpha});
    if (tint.a <= 0 || shapes.empty()) return;
    painter.SetModel(transform->WorldMatrix());
    for (const Shape& s : shapes)
        if (s.visible) DrawShape(painter, s, MultiplyColors(s.color, tint), tint);
}

// `c` already includes the tint. Shapes with too few points for their kind are skipped, which also
// guards the points[0] and points[1] accesses.
void DrawShape(Painter& painter, const Shape& s, Color c, Color tint) {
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
            // The top colour has not been tinted by the caller, so it is done here; otherwise a
            // fade would affect only the bottom.
            painter.GradientRect(s.center, s.size, c, MultiplyColors(s.color2, tint));
            break;
    }
}

}  // namespace kelvo
