/*
 * Builds one disc in the body's space.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

void CircleCollider2D::BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const {
    Vec2 scale = toBody.AxisScale();
    // A disc cannot stretch into an ellipse: radius 0.5 under scale (2, 3) becomes 1.5.
    AddCircle(out, toBody.Apply(offset), std::fabs(radius) * std::max(scale.x, scale.y));
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
}

}  // namespace kelvo
