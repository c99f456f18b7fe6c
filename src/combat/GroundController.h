#pragma once
// GroundController, on a fighter's platform: an arrow never sticks into its own shooter's platform.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class StickMan;

class GroundController : public Component {
public:
    /// The fighter this belongs to; found among the parents when content leaves it empty.
    Handle<StickMan> stickMan;

    void Awake() override;
};

}  // namespace kelvo
