/*
 * Scales popups in and out and pulses a ring, first ending any tween still running on the node so
 * that two never drive its scale at once.
 */
#include "services/PopupTweens.h"

#include "platform/Node.h"
#include "platform/tween/Tweens.h"

namespace kelvo {

void PopIn(Node* popup) {
    Tweens::Kill(popup);
    popup->transform.localScale = Vec3(0, 0, 1);
    Tweens::Scale(popup, 1.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
}

void PopOut(Node* popup, std::function<void()> onComplete) {
    Tweens::Kill(popup);
    Tweens::Scale(popup, 0.0f, 0.25f)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(onComplete));
}

// Swings between 0.88 and 1.08, 0.8 s each way, until another tween call kills it.
void Pulse(Node* ring) {
    Tweens::Kill(ring);
    ring->transform.localScale = Vec3(0.88f, 0.88f, 1);
    Tweens::Scale(ring, 1.08f, 0.8f)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace kelvo
