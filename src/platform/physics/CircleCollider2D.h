#pragma once
#include "platform/physics/Collider2D.h"

namespace kelvo {

/// A disc around the node's origin plus `offset`; a stretched node scales it by its larger axis.
class CircleCollider2D : public Collider2D {
public:
    /// Local units.
    float radius = 0.5f;

protected:
    void BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace kelvo
