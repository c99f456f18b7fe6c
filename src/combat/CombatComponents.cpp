#include "combat/CombatComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(BodyPart);
KELVO_LINK_COMPONENT(Helmet);
KELVO_LINK_COMPONENT(Shield);
KELVO_LINK_COMPONENT(GroundController);
KELVO_LINK_COMPONENT(HeathBar);
KELVO_LINK_COMPONENT(StickManAnimation);
KELVO_LINK_COMPONENT(ShakeCamera);
KELVO_LINK_COMPONENT(CreateEdge);
KELVO_LINK_COMPONENT(RigidBodyEffect);
KELVO_LINK_COMPONENT(ParticleCallBack);
KELVO_LINK_COMPONENT(OufitController);
KELVO_LINK_COMPONENT(AddOutfitStickMan);
KELVO_LINK_COMPONENT(BowScript);
// The companions a fighter talks to, which live in other folders.
KELVO_LINK_COMPONENT(Manager);

void RegisterCombatComponents() {}

}  // namespace kelvo
