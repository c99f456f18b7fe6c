/*
 * Turns presses and the interactable state into a tint and a shrink. The pointer callbacks keep a
 * count of holding fingers and an inside flag. Update compares the colour these call for with the
 * current goal and starts a new blend when they differ, so no code has to announce a state change.
 * The shrink is driven from the callbacks through one tween.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace kelvo {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Interactable(node);
}

Graphic* Selectable::Target() const {
    return targetGraphic.Get();
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (IsPressed()) return pressedColor;
    return normalColor;
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = node->GetComponent<Graphic>();
    // Starts with the blend already finished, so a control that begins disabled does not fade in
    // from white.
    tintFrom_ = tintTo_ = StateColor();
    tintTime_ = fadeDuration;
    tintStarted_ = true;
    if (Graphic* g = Target()) g->SetTint(tintTo_);
}

void Selectable::Update() {
    Color want = StateColor();
    if (!tintStarted_ || !(want == tintTo_)) {
        Graphic* g = Target();
        // Blends from the tint on screen, so a press let go halfway fades back from there without
        // a jump.
        tintFrom_ = g ? g->Tint() : want;
        tintTo_ = want;
        tintTime_ = 0;
        tintStarted_ = true;
    }
    tintTime_ += Time::unscaledDeltaTime;
    float t = fadeDuration > 0 ? std::clamp(tintTime_ / fadeDuration, 0.0f, 1.0f) : 1.0f;
    if (Graphic* g = Target()) g->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    ++pressCount_;
    inside_ = true;
    ApplyPressScale(IsPressed());
}

void Selectable::OnPressInside(const PointerEventData&, bool inside) {
    if (pressCount_ == 0) return;
    inside_ = inside;
    ApplyPressScale(IsPressed());
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // A press refused in OnPointerDown was never counted, so its release must not take the count
    // below zero.
    if (pressCount_ == 0) return;
    --pressCount_;
    if (pressCount_ == 0) inside_ = false;
    ApplyPressScale(IsPressed());
}

void Selectable::OnDisable() {
    // A panel hidden under a finger must not come back shrunk or tinted as pressed.
    pressCount_ = 0;
    inside_ = false;
    if (shrunk_) {
        scaleTween_.Kill();
        transform->localScale = restScale_;
        shrunk_ = false;
    }
    tintStarted_ = false;
}

void Selectable::ApplyPressScale(bool pressed) {
    if (!scaleOnPress || pressed == shrunk_) return;
    // The size the press found is the one to return to, even after a quick second tap.
    if (pressed && !scaleTween_.IsActive()) restScale_ = transform->localScale;
    scaleTween_.Kill();
    Vec3 to = pressed ? Vec3{restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z}
                      : restScale_;
    scaleTween_ =
        Tweens::Scale(node, to, pressScaleDuration).SetEase(Ease::OutQuad).SetUpdate(true);
    shrunk_ = pressed;
}

}  // namespace kelvo
