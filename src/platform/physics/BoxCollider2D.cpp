/*
 * Builds a rectangle from its four corners, carried into the body's space.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace kelvo {

void BoxCollider2D::BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const {
    // Half sizes; a width of -2 builds the same box as 2, with 1 on either side.
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    AddConvex(out, {toBody.Apply(offset + Vec2{-h.x, -h.y}), toBody.Apply(offset + Vec2{h.x, -h.y}),
                    toBody.Apply(offset + Vec2{h.x, h.y}), toBody.Apply(offset + Vec2{-h.x, h.y})});
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {size.x, size.y});
}

}  // namespace kelvo
