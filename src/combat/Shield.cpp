/*
 * Resolves the link from a shield's collider to its fighter at wake-up, keeping a reference that
 * content has already set.
 */
#include "combat/Shield.h"

#include "combat/StickMan.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void Shield::Awake() {
    if (!stickMan) stickMan = node->GetComponentInParent<StickMan>();
}

KELVO_REGISTER_COMPONENT(Shield, "Shield",
                         [](FieldReader& r, Shield& c) { r.Ref("stickMan", c.stickMan); });

}  // namespace kelvo
