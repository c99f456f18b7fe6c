#pragma once
// Ear clipping: splits a simple polygon (convex or concave, either winding) into triangles.
#include <span>
#include <vector>

#include "platform/Math.h"

namespace kelvo {

/// Appends index triples into `points` to `out`; `scratch` is reused working memory. Returns false
/// when the outline crosses itself (what could be cut is emitted, the rest as a fan).
bool TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& out,
                        std::vector<int>& scratch);

/// True when every turn of the outline goes the same way.
bool IsConvexPolygon(std::span<const Vec2> points);

}  // namespace kelvo
