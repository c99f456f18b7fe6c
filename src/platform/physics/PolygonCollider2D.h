#pragma once
#include "platform/physics/Collider2D.h"

namespace kelvo {

/// Any simple outline, convex or not (cut into convex pieces); an outline that crosses itself
/// logs a warning and is simulated as its convex hull.
class PolygonCollider2D : public Collider2D {
public:
    /// Corners in the node's local units, in order around the outline (either winding).
    std::vector<Vec2> points;

protected:
    void BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

private:
    mutable bool warnedCrossing_ = false;
};

}  // namespace kelvo
