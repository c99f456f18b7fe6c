#pragma once
#include "platform/physics/Collider2D.h"

namespace kelvo {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

/// A rounded bar (a limb): `size` is the full box it fills, its ends rounded along `direction`.
class CapsuleCollider2D : public Collider2D {
public:
    /// Full width and height in the node's local units.
    Vec2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace kelvo
