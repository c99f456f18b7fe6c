#pragma once
// CreateEdge: at scene start, three box colliders just outside the visible area (right, left,
// bottom), tagged "EdgeScreen" on physics layer 12, catch the loose pieces of a ragdoll so they
// can go back to the pool instead of falling for ever.
#include "platform/Component.h"

namespace kelvo {

class CreateEdge : public Component {
public:
    /// Thickness of the edge colliders, world units.
    float colDepth = 4;
    /// Depth the colliders stand at.
    float zPosition = 0;

    void Start() override;

    static constexpr int kEdgeLayer = 12;
};

}  // namespace kelvo
