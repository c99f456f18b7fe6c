#pragma once
// UIUpdate: turns its object steadily about the screen axis (the rays behind a reward, a
// loading wheel).
#include "platform/Component.h"

namespace kelvo {

class UIUpdate : public Component {
public:
    /// Degrees per second of game time; positive turns counter-clockwise.
    float speed = 0;

    void Update() override;
};

}  // namespace kelvo
