/*
 * Turns pointer events into handler calls, with pressedHere_ pairing each release to an accepted
 * press.
 */
#include "platform/ui/Button.h"

namespace kelvo {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    pressedHere_ = IsInteractable();
    if (pressedHere_) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // Still releases after the button turns non-interactable mid-press, so press effects can end.
    if (!pressedHere_) return;
    pressedHere_ = false;
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

}  // namespace kelvo
