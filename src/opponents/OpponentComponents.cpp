#include "opponents/OpponentComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(EnemyController);
KELVO_LINK_COMPONENT(BossController);
KELVO_LINK_COMPONENT(BossHalloweenController);
KELVO_LINK_COMPONENT(BossSurvivalController);
KELVO_LINK_COMPONENT(EnemySurvivalController);
KELVO_LINK_COMPONENT(CheckTeleport);
KELVO_LINK_COMPONENT(BarrierController);
KELVO_LINK_COMPONENT(CrownController);

void RegisterOpponentComponents() {}

}  // namespace kelvo
