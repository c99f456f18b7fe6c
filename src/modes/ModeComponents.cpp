#include "modes/ModeComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(GiftNoel);
KELVO_LINK_COMPONENT(ModeSurvivalManager);
KELVO_LINK_COMPONENT(ModeHalloweenManager);
KELVO_LINK_COMPONENT(SurvivalUI);
KELVO_LINK_COMPONENT(BossSurvivalUI);

void RegisterModeComponents() {}

}  // namespace kelvo
