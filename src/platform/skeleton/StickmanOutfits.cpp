#include "platform/skeleton/StickmanOutfits.h"

#include <cmath>
#include <vector>

namespace kelvo {

// Head bone space: x runs up from the neck, +y is behind the figure (it faces -y), and the head
// is a circle of radius 0.45 around (0.45, 0). The torso bone runs up from the hip, 1.25 long.

namespace {

Color Darker(Color c, float f = 0.7f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

std::vector<Vec2> Dome(Vec2 center, float radius, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (-90.0f + 180.0f * float(i) / float(steps)) * Deg2Rad;
        points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return points;
}

}  // namespace

SkeletonAttachment StickmanOutfits::Helmet(Color color) {
    SkeletonAttachment a("hat");
    a.Add(Shape::Polygon(Dome({0.47f, 0}, 0.54f, 16), color));
    a.Add(Shape::Arc({0.47f, 0}, 0.54f, -90, 90, 0.06f, Darker(color)));
    // A brim that juts out over the face.
    a.Add(Shape::RoundedRect({0.47f, -0.1f}, {0.13f, 1.3f}, 0.06f, Darker(color)));
    // A plume sweeping back from the crown of the helmet.
    a.Add(Shape::Polygon({{0.98f, -0.14f}, {1.12f, 0.02f}, {1.24f, 0.44f}, {0.96f, 0.24f}},
                         Color::Hex(0xE63946)));
    return a;
}

SkeletonAttachment StickmanOutfits::Crown(Color color) {
    SkeletonAttachment a("hat");
    a.Add(Shape::Polygon({{0.8f, 0.34f},
                          {1.24f, 0.4f},
                          {1.02f, 0.18f},
                          {1.3f, 0.0f},
                          {1.02f, -0.18f},
                          {1.24f, -0.4f},
                          {0.8f, -0.34f}},
                         color));
    a.Add(Shape::Line({0.84f, 0.33f}, {0.84f, -0.33f}, 0.08f, Darker(color)));
    a.Add(Shape::Circle({0.95f, 0.0f}, 0.07f, Color::Hex(0xE63946)));
    a.Add(Shape::Circle({0.93f, 0.2f}, 0.05f, Color::Hex(0x2EC4B6)));
    a.Add(Shape::Circle({0.93f, -0.2f}, 0.05f, Color::Hex(0x2EC4B6)));
    return a;
}

SkeletonAttachment StickmanOutfits::Hood(Color color) {
    SkeletonAttachment a("hood");
    a.Add(Shape::Polygon(
        {{0.55f, 0.56f}, {0.05f, 0.6f}, {-0.3f, 0.42f}, {-0.25f, 0.05f}, {0.1f, 0.1f}},
        Darker(color)));
    a.Add(Shape::Circle({0.5f, 0.1f}, 0.57f, color));
    a.Add(Shape::Arc({0.5f, 0.1f}, 0.57f, -40, 200, 0.05f, Darker(color)));
    return a;
}

SkeletonAttachment StickmanOutfits::Cape(Color color) {
    SkeletonAttachment a("cape");
    a.Add(Shape::Polygon(
        {{1.26f, 0.14f}, {1.16f, -0.04f}, {-0.3f, 0.2f}, {-0.42f, 0.55f}, {-0.26f, 0.9f}}, color));
    a.Add(Shape::Polyline({{-0.3f, 0.2f}, {-0.42f, 0.55f}, {-0.26f, 0.9f}}, 0.07f, Darker(color)));
    return a;
}

}  // namespace kelvo
