/*
 * Turns a list of corners into outline pieces in the body's space, and writes the same corners out
 * as numbers for the shape key.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/Log.h"
#include "platform/Node.h"

namespace kelvo {

void PolygonCollider2D::BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const {
    if (points.size() < 3) return;
    std::vector<Vec2> outline;
    outline.reserve(points.size());
    for (Vec2 p : points) outline.push_back(toBody.Apply(p + offset));
    // AddOutline is tested first so that it runs on each build.
    if (!AddOutline(out, outline) && !warnedCrossing_) {
        Log::Warn("polygon collider on \"", node->Path(),
                  "\" crosses itself; using its convex hull");
        warnedCrossing_ = true;
    }
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(float(points.size()));
    for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace kelvo
