#pragma once
// A control that runs its handlers when pressed and released over it (a click).
//
//   button->onClick.AddListener([] { UIManager::instance->PressedSettingBtnMainPanel(); });
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kelvo {

class Button : public Selectable {
public:
    /// Runs on every click while the button is interactable.
    UiEvent<> onClick;
    /// Runs when a finger goes down on the interactable button (press effects, sounds).
    UiEvent<> onPress;
    /// Runs when that finger lifts, wherever it is.
    UiEvent<> onRelease;

    /// Clicks the button from code, as a player's tap would (nothing when not interactable).
    void Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool pressedHere_ = false;
};

}  // namespace kelvo
