#pragma once
// HeathBar, on a fighter's health bar: keeps the bar hanging under a fighter that patrols.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class StickMan;

class HeathBar : public Component {
public:
    /// The fighter whose health the bar shows; set when the bar is spawned.
    Handle<StickMan> stickMan;

    void Update() override;
};

}  // namespace kelvo
