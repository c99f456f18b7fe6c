#pragma once
// An axis-aligned rectangle in some local space, as UI layout and hit tests use it.
#include <algorithm>

#include "platform/Math.h"

namespace kelvo {

/// Rectangle by its lower-left corner and size (y up, like the world).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr UiRect() = default;
    constexpr UiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr UiRect MinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    /// The point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
    constexpr Vec2 PointAt(Vec2 n) const { return {x + width * n.x, y + height * n.y}; }
    /// Edges count as inside, so neighbouring buttons never both miss a touch on their seam.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 hi{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
        if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
        return MinMax(lo, hi);
    }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace kelvo
