#pragma once
// CheckTeleport: the boss's teleport zone. A player's arrow that crosses it while it is open
// makes its boss jump to another row; the zone only names whose it is.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class BossController;
class StickMan;

class CheckTeleport : public Component {
public:
    /// The campaign boss the zone belongs to.
    Handle<BossController> boss;
    /// The survival boss the zone belongs to (a BossSurvivalController).
    Handle<StickMan> bossSurvival;
};

}  // namespace kelvo
