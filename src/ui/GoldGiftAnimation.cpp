/*
 * Runs the panel's pop, hold and shrink as one coroutine started on enable, then calls End on the
 * EndAnimation beside it. Disabling the panel stops both the coroutine and the box's tween.
 */
#include "ui/GoldGiftAnimation.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "ui/EndAnimation.h"

namespace kelvo {

void GoldGiftAnimation::OnEnable() {
    StartCoroutine(Play());
}

void GoldGiftAnimation::OnDisable() {
    StopAllCoroutines();
    Tweens::Kill(Box());
}

Node* GoldGiftAnimation::Box() const {
    Node* b = box.Get();
    // Without a box the component's own node is scaled.
    return b ? b : node;
}

Routine GoldGiftAnimation::Play() {
    Node* b = Box();
    // A tween left on the box would fight the new one over its scale.
    Tweens::Kill(b);
    b->transform.localScale = {0, 0, 1};
    Tweens::Scale(b, Vec3(1, 1, 1), popTime).SetEase(Ease::OutBack).SetUpdate(true);
    // The tween runs alongside this wait, so the wait covers pop and hold: 0.35 + 1.2 = 1.55 s by
    // default, and the shrink ends at 1.8 s.
    co_await WaitRealtime(popTime + showTime);
    Tweens::Scale(Box(), Vec3(0, 0, 1), closeTime).SetEase(Ease::InBack).SetUpdate(true);
    co_await WaitRealtime(closeTime);
    if (EndAnimation* end = GetComponent<EndAnimation>())
        end->End();
    else
        Log::Error("the gold gift animation on \"", node->Path(),
                   "\" ended with no EndAnimation to credit its amount");
}

KELVO_REGISTER_COMPONENT(GoldGiftAnimation, "GoldGiftAnimation",
                         [](FieldReader& r, GoldGiftAnimation& c) {
                             r.Ref("box", c.box);
                             r.Field("popTime", c.popTime);
                             r.Field("showTime", c.showTime);
                             r.Field("closeTime", c.closeTime);
                         });

}  // namespace kelvo
