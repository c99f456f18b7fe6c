/*
 * Each frame, hands the bar's node to its fighter to be placed, but only while that fighter exists
 * and has isMove set.
 */
#include "combat/HeathBar.h"

#include "combat/StickMan.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void HeathBar::Update() {
    StickMan* fighter = stickMan.Get();
    if (fighter && fighter->isMove) fighter->SetPostionHealthBar(node);
}

KELVO_REGISTER_COMPONENT(HeathBar, "HeathBar",
                         [](FieldReader& r, HeathBar& c) { r.Ref("stickMan", c.stickMan); });

}  // namespace kelvo
