#pragma once
// InternetChecking: the no-network popup, one for the whole run (it survives scene loads and
// draws on its own canvas over everything). It shows over the menu when the device has no
// network: when the menu first shows and whenever the game regains focus over the menu, never
// over a match. Retry hides it and looks again (it comes straight back while the network is still
// missing); the close button, or Escape (its back control), puts it away.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Button;
class Node;
class Text;

class InternetChecking : public Component {
public:
    static inline InternetChecking* instance = nullptr;

    /// The popup's root, scaled from nothing when shown.
    Handle<Node> popup;
    /// Whether the popup checks for the network at all.
    bool checkInternet = true;
    Handle<Button> retryButton;
    Handle<Button> closeButton;
    /// The pulse around the no-network picture.
    Handle<Node> vfxNoInternet;
    Handle<Text> titleTxt, messageTxt, retryTxt;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Show();
    void Hide();
    /// Shows the popup when the device has no network.
    void CheckInternet();
    void PressedRetryBtn();
    void PressedCloseBtn();
    /// Shown, or on its way in.
    bool IsShown() const { return shown_; }

private:
    Routine WaitForMenu();
    Routine WatchNetwork();
    bool OverMenu() const;
    bool shown_ = false;
    RoutineId watching_ = 0;
};

}  // namespace kelvo
