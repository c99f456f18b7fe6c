// The registration of the player's control with the content registry.
#include "combat/PlayerController.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// The type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(PlayerController);

void RegisterPlayerComponents() {}

}  // namespace kelvo
