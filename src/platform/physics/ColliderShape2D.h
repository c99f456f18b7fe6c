#pragma once
// One convex piece of a collider, in the space of the body that carries it.
#include <array>

#include "platform/Math.h"

namespace kelvo {

/// A circle or a convex counter-clockwise polygon of up to 8 corners, in body space.
struct ColliderShape2D {
    static constexpr int kMaxVertices = 8;
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0;
    std::array<Vec2, kMaxVertices> vertices{};
    int count = 0;
};

}  // namespace kelvo
