/*
 * Flips a stored value on a click and copies it to the graphic's enabled state, again each frame
 * so direct writes show too.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace kelvo {

void Toggle::SetIsOn(bool value, bool notify) {
    bool changed = value != isOn;
    isOn = value;
    ShowGraphic();
    // Comes last, so handlers find the new value in place.
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace kelvo
