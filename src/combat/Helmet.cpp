/*
 * Holds no behaviour of its own, only the reading of a helmet's arrow count and wearer from
 * content.
 */
#include "combat/Helmet.h"

#include "combat/StickMan.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

KELVO_REGISTER_COMPONENT(Helmet, "Helmet", [](FieldReader& r, Helmet& c) {
    r.Field("countBlockArrow", c.countBlockArrow);
    r.Ref("stickMan", c.stickMan);
});

}  // namespace kelvo
