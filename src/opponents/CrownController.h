#pragma once
// CrownController: the crown ornament that hovers over a fighter's head, following its tilt but
// always upright.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class CrownController : public Component {
public:
    /// The node the crown hovers over.
    Handle<Node> target;

    void LateUpdate() override;
};

}  // namespace kelvo
