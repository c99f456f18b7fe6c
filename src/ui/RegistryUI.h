#pragma once
// Name registration for the leaderboard: a new player takes a guest name (or types one, or logs
// in with the social network where there is one); a registered player edits the name from the
// profile.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Button;
class InputField;
class Node;
class Text;

class RegistryUI : public Component {
public:
    /// The panel shown and hidden; the component itself stays on an active node so it is
    /// ready before the panel first opens.
    Handle<Node> panel;
    static inline RegistryUI* instance = nullptr;

    Handle<InputField> input;
    Handle<Button> guestButton;
    Handle<Button> socialButton;
    Handle<Button> confirmButton;
    Handle<Button> backButton;
    Handle<Text> txtTitle, txtHint, txtGuest, txtConfirm, txtSocial;
    /// The guest name made when the panel opened for a new player.
    std::string generatedName;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the panel: `isEdit` for a registered player's new name.
    void OnStart(bool isEdit);
    void PressedGuestBtn();
    void PressedSocialBtn();
    void PressedConfirmBtn();
    void PressedBackBtn();
    /// The first social login on this device: the profile opens.
    void ConnectFBSuccessfull();
};

}  // namespace kelvo
