#pragma once
// Turns collider outlines into the small convex pieces the physics world can simulate.
#include <vector>

#include "platform/Math.h"

namespace kelvo {

class ConvexDecomposition {
public:
    /// Points closer than this count as one (the physics world welds them the same way).
    static constexpr float kWeldDistance = 0.005f;
    /// Pieces thinner than this area are dropped as slivers, square units.
    static constexpr float kMinArea = 1e-5f;

    /// Counter-clockwise convex hull; empty when the points span no area.
    static std::vector<Vec2> Hull(const std::vector<Vec2>& points);
    /// Twice the signed area: positive for a counter-clockwise outline.
    static float SignedArea2(const std::vector<Vec2>& outline);
    /// Convex, counter-clockwise pieces of at most `maxVertices` that cover a simple outline
    /// (either winding). An outline that crosses itself falls back to its hull and sets
    /// `*crossed`. Empty when the outline spans no area.
    static std::vector<std::vector<Vec2>> Decompose(const std::vector<Vec2>& outline,
                                                    int maxVertices, bool* crossed = nullptr);
    /// Splits a convex counter-clockwise outline into fans of at most `maxVertices`.
    static std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& convex,
                                                      int maxVertices);
    static bool IsConvex(const std::vector<Vec2>& ccw);
};

}  // namespace kelvo
