#pragma once
// One piece of a ShapeRenderer, in the node's local space.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace kelvo {

/// A line, polyline, circle, ring, arc, polygon, rounded rectangle (filled or outlined) or
/// gradient rectangle with its colour; the static makers below build each kind.
struct Shape {
    enum class Kind {
        Line,
        Polyline,
        Circle,
        Ring,
        Arc,
        Polygon,
        RoundedRect,
        RoundedRectOutline,
        GradientRect
    };

    Kind kind = Kind::Circle;
    /// Lets game code find a piece to recolour or hide (a fighter's head, a bow's string).
    std::string name;
    bool visible = true;
    /// Fill or stroke colour; the bottom colour of a gradient.
    Color color = Color::White();
    /// Top colour of a gradient.
    Color color2 = Color::White();
    /// Line (two), polyline and polygon points.
    std::vector<Vec2> points;
    /// Centre of circles, rings, arcs and rectangles.
    Vec2 center;
    float radius = 0.5f;
    /// Stroke width; ring and arc thickness; outline thickness.
    float width = 0.1f;
    /// Arc thickness at its ends (negative: same as `width`).
    float endWidth = -1;
    /// Arc angles in degrees, counter-clockwise from +x.
    float startAngle = 0, endAngle = 360;
    Vec2 size{1, 1};
    float cornerRadius = 0;
    bool closed = false;
    bool roundCaps = true;

    static Shape Line(Vec2 a, Vec2 b, float width, Color color);
    static Shape Polyline(std::vector<Vec2> points, float width, Color color, bool closed = false);
    static Shape Circle(Vec2 center, float radius, Color color);
    static Shape Ring(Vec2 center, float radius, float thickness, Color color);
    static Shape Arc(Vec2 center, float radius, float startDegrees, float endDegrees,
                     float thickness, Color color, float endThickness = -1);
    static Shape Polygon(std::vector<Vec2> points, Color color);
    static Shape RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
    static Shape RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius, float thickness,
                                    Color color);
    static Shape GradientRect(Vec2 center, Vec2 size, Color bottom, Color top);
    /// Same shape under a name.
    Shape Named(std::string n) const;
};

}  // namespace kelvo
