#pragma once
// Shield, on the shield bubble's collider: the fighter whose shield stops the other side's arrows.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class StickMan;

class Shield : public Component {
public:
    /// The fighter this belongs to; found among the parents when content leaves it empty.
    Handle<StickMan> stickMan;

    void Awake() override;
};

}  // namespace kelvo
