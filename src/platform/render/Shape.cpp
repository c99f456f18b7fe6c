/*
 * Builds shape values for each kind by filling only the fields that kind uses and leaving the rest
 * at their defaults, such as visible and round-capped. Nothing is checked or drawn here. Related
 * kinds start from a simpler maker and then change `kind`, so a change to Circle or RoundedRect
 * also reaches the makers built on them.
 */
#include "platform/render/Shape.h"

namespace kelvo {

Shape Shape::Line(Vec2 a, Vec2 b, float width, Color color) {
    Shape s;
    s.kind = Kind::Line;
    s.points = {a, b};
    s.width = width;
    s.color = color;
    return s;
}

// The points are taken by value and moved in, so a caller passing a temporary avoids a copy.
Shape Shape::Polyline(std::vector<Vec2> points, float width, Color color, bool closed) {
    Shape s;
    s.kind = Kind::Polyline;
    s.points = std::move(points);
    s.width = width;
    s.color = color;
    s.closed = closed;
    return s;
}

Shape Shape::Circle(Vec2 center, float radius, Color color) {
    Shape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.color = color;
    return s;
}

Shape Shape::Ring(Vec2 center, float radius, float thickness, Color color) {
    Shape s = Circle(center, radius, color);
    s.kind = Kind::Ring;
    s.width = thickness;
    return s;
}

// Goes through Ring and so through Circle; `width` is the thickness, and a negative `endThickness`
// keeps it constant.
Shape Shape::Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float thickness,
                 Color color, float endThickness) {
    Shape s = Ring(center, radius, thickness, color);
    s.kind = Kind::Arc;
    s.startAngle = startDegrees;
    s.endAngle = endDegrees;
    s.endWidth = endThickness;
    return s;
}

Shape Shape::Polygon(std::vector<Vec2> points, Color color) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}

Shape Shape::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
    Shape s;
    s.kind = Kind::RoundedRect;
    s.center = center;
    s.size = size;
    s.cornerRadius = cornerRadius;
    s.color = color;
    return s;
}

Shape Shape::RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius, float thickness,
                                Color color) {
    Shape s = RoundedRect(center, size, cornerRadius, color);
    s.kind = Kind::RoundedRectOutline;
    s.width = thickness;
    return s;
}

// The bottom colour travels through RoundedRect into `color`, and the corner radius is 0.
Shape Shape::GradientRect(Vec2 center, Vec2 size, Color bottom, Color top) {
    Shape s = RoundedRect(center, size, 0, bottom);
    s.kind = Kind::GradientRect;
    s.color2 = top;
    return s;
}

// Works on a full copy, points included, so it can be chained onto a maker and leaves the source
// shape unnamed.
Shape Shape::Named(std::string n) const {
    Shape s = *this;
    s.name = std::move(n);
    return s;
}

}  // namespace kelvo
