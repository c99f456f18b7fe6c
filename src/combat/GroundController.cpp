/*
 * Fills in the link from a platform to its fighter at Awake; a link set by content wins over the
 * search up the parents.
 */
#include "combat/GroundController.h"

#include "combat/StickMan.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void GroundController::Awake() {
    if (!stickMan) stickMan = node->GetComponentInParent<StickMan>();
}

KELVO_REGISTER_COMPONENT(GroundController, "GroundController",
                         [](FieldReader& r, GroundController& c) {
                             r.Ref("stickMan", c.stickMan);
                         });

}  // namespace kelvo
