#pragma once
// An on/off control: each click flips `isOn`, shows or hides its check graphic and tells its
// handlers the new value.
#include "platform/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kelvo {

class Graphic;

class Toggle : public Selectable {
public:
    /// The value; write it through SetIsOn to tell the handlers (a plain write only redraws).
    bool isOn = false;
    /// Shown while on, hidden while off (the check mark).
    Handle<Graphic> graphic;
    /// Runs with the new value whenever it changes through a click or SetIsOn.
    UiEvent<bool> onValueChanged;

    /// Sets the value; handlers run when it changes and `notify` is true.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;

private:
    void ShowGraphic();
};

}  // namespace kelvo
