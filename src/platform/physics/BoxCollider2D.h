#pragma once
#include "platform/physics/Collider2D.h"

namespace kelvo {

/// A rectangle centred on the node's origin plus `offset`.
class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in the node's local units.
    Vec2 size{1, 1};

protected:
    void BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace kelvo
