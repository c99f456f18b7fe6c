#pragma once
// A stick figure of jointed bodies for the engine showcase: it stands held by its constraints
// and falls apart under physics when touched.
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {

class DemoRagdoll : public Component {
public:
    /// Physics layer of the figure's parts (they ignore each other, not the ground).
    static constexpr int kLayer = 8;
    std::vector<Handle<Rigidbody2D>> parts;
    bool fallen = false;

    /// Builds a figure with its feet at `feet`, drawn in `limbColor`.
    static DemoRagdoll* Build(Vec2 feet, Color limbColor, bool facingLeft);
    /// Lets physics take the body, pushed from `from` to the right or left.
    void Fall(Vec2 from, float push);
    void Update() override;
};

}  // namespace kelvo
