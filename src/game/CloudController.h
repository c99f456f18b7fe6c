#pragma once
// CloudController: the clouds drifting over the background. Every cloud moves left at its own
// speed and, once it has gone far enough past the left edge of the screen, comes back in on the
// right.
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

/// One drifting cloud: its node and its speed in world units per second.
struct Cloud {
    Handle<Node> cloud;
    float speed = 0;
};

class CloudController : public Component {
public:
    std::vector<Cloud> clouds;

    void Update() override;

    /// How far past the screen edge a cloud goes before it wraps, world units.
    static constexpr float kWrapMargin = 5;
};

}  // namespace kelvo
