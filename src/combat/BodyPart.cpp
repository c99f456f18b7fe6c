/*
 * Links a body-part collider to its fighter: a reference read from content wins, and the parent
 * search only fills a gap.
 */
#include "combat/BodyPart.h"

#include "combat/StickMan.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void BodyPart::Awake() {
    if (!stickMan) stickMan = node->GetComponentInParent<StickMan>();
}

KELVO_REGISTER_COMPONENT(BodyPart, "BodyPart",
                         [](FieldReader& r, BodyPart& c) { r.Ref("stickMan", c.stickMan); });

}  // namespace kelvo
