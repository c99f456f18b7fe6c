#pragma once
// BodyPart, on each body-part collider: names the fighter a hit on this collider belongs to.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class StickMan;

class BodyPart : public Component {
public:
    /// The fighter this belongs to; found among the parents when content leaves it empty.
    Handle<StickMan> stickMan;

    void Awake() override;
};

}  // namespace kelvo
