/*
 * Starts and stops tweens on a node or its image, with flags read from content choosing what
 * happens by itself. Awake starts the endless swing and OnEnable resets the starting state, while
 * pop-ups, pulses and blinks wait for a call. A pop-up must be enabled before OnStart, which grows
 * it from zero and schedules its return to the pool.
 */
#include "ui/TweenUI.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace kelvo {

namespace {

// A damage number flies on its own body; a rise tween would pin its height against the physics.
bool MovesOnItsOwnBody(const Node* node) {
    const Rigidbody2D* rb = node->GetComponent<Rigidbody2D>();
    return rb && rb->simulated && rb->bodyType == RigidbodyType2D::Dynamic;
}

constexpr float kPulseSeconds = 0.5f;
constexpr float kBlinkHalfSeconds = 0.1f;
// Twelve halves of 0.1 s make six blinks in 1.2 s, and an even count ends on the starting colour.
constexpr int kBlinkHalves = 12;
constexpr Color kBlinkColor{1, 1, 1, 0.3f};

}  // namespace

void TweenUI::Awake() {
    if (isPingPongMove)
        Tweens::LocalMoveX(node, isLeft ? -10.0f : 5.0f, 2)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
}

void TweenUI::OnEnable() {
    if (isScale)
        transform->localScale = {0, 0, 0};
    else if (isPingPongMove)
        transform->localPosition = {0, 0, 0};
}

void TweenUI::OnStart(float timeWait) {
    if (!isScale) return;
    Tweens::Scale(node, 1.0f, timeTweenY).SetEase(Ease::Linear);
    if (!MovesOnItsOwnBody(node))
        Tweens::MoveY(node, transform->GetPosition().y + 0.5f, timeTweenY).SetEase(Ease::Linear);
    // The wait runs alongside the growth: with 0.5 s of growth and a timeWait of 2, the label
    // stands at full size for 1.5 s.
    StartCoroutine(ReturnToPoolAfter(timeWait));
}

Routine TweenUI::ReturnToPoolAfter(float seconds) {
    co_await Wait(seconds);
    // Tweens go before the node is recycled, or one still running would move the label in its next
    // use.
    Tweens::Kill(node);
    ObjectPool::Recycle(node);
}

// Restarting from scale 1 keeps the range fixed; without it a second call in mid-pulse would swing
// from whatever scale was reached.
void TweenUI::Pulse(float to) {
    Tweens::Kill(node);
    transform->localScale = {1, 1, 1};
    Tweens::Scale(node, Vec3(to, to, 1), kPulseSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void TweenUI::OnStartScaleUpdate() {
    Pulse(1.5f);
}

void TweenUI::OnStartScaleUpdateWatchAds() {
    Pulse(1.1f);
}

void TweenUI::OnEndScaleUpdate() {
    Tweens::Kill(node);
    transform->localScale = {1, 1, 1};
}

void TweenUI::OnEndScaleUpdateWatchAds() {
    OnEndScaleUpdate();
}

void TweenUI::OnStartTweenColor() {
    Image* image = GetComponent<Image>();
    if (!image) {
        Log::Error("\"", node->Path(), "\" has no image to blink");
        return;
    }
    // Kills by image, the blink's own target, so that a repeated call does not run two blinks at
    // once.
    Tweens::Kill(image);
    Handle<TweenUI> self(this);
    Tweens::Color(image, kBlinkColor, kBlinkHalfSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(kBlinkHalves, LoopType::Yoyo)
        .OnComplete([self] {
            if (TweenUI* t = self.Get()) t->OnCompleteTweenColor();
        });
}

void TweenUI::OnCompleteTweenColor() {
    if (Image* image = GetComponent<Image>()) image->color = Color::White();
}

KELVO_REGISTER_COMPONENT(TweenUI, "TweenUI", [](FieldReader& r, TweenUI& c) {
    r.Field("isScale", c.isScale);
    r.Field("isScaleUpdate", c.isScaleUpdate);
    r.Field("isMove", c.isMove);
    r.Field("isPingPongRotate", c.isPingPongRotate);
    r.Field("isTweenAlpha", c.isTweenAlpha);
    r.Field("isPingPongMove", c.isPingPongMove);
    r.Field("isLeft", c.isLeft);
    r.Field("timeTweenY", c.timeTweenY);
    r.Field("timeEndTween", c.timeEndTween);
});

}  // namespace kelvo
