/*
 * Registers the zone component and reads its two owner links; BossController::Awake sets the
 * campaign one at run time.
 */
#include "opponents/CheckTeleport.h"

#include "combat/StickMan.h"
#include "opponents/BossController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

KELVO_REGISTER_COMPONENT(CheckTeleport, "CheckTeleport", [](FieldReader& r, CheckTeleport& c) {
    r.Ref("boss", c.boss);
    r.Ref("bossSurvival", c.bossSurvival);
});

}  // namespace kelvo
