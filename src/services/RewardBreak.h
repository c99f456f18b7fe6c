#pragma once
// RewardBreak: the full-screen countdown that stands in for a rewarded video on this desktop
// build. While it shows, the game beneath is held: game time stands still (time scale 0, put
// back as it was at the end), every sound is held, and the break's own canvas takes every
// touch. It counts down in real time; at the end the reward callback runs once, and the close
// button (or Escape) gives the reward up and runs the failure callback once instead.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Button;
class Image;
class Node;
class Text;

class RewardBreak : public Component {
public:
    using Callback = std::function<void()>;

    /// What shows and hides (the break's root when empty).
    Handle<Node> panel;
    /// The big whole seconds left, the caption under it and the title line.
    Handle<Text> countdownTxt, secondsTxt, titleTxt;
    /// The ring that drains with the time left (a radial fill).
    Handle<Image> ring;
    /// Gives the reward up.
    Handle<Button> closeBtn;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the break for `seconds` of real time. False (nothing changes) while one is up.
    bool Begin(const std::string& placement, float seconds, Callback onRewarded, Callback onFailed);
    /// The close button: ends the break without the reward.
    void PressedCloseBtn();
    bool IsShowing() const { return showing_; }
    /// Real seconds left of the break (0 when none shows).
    float SecondsLeft() const;
    const std::string& Placement() const { return placement_; }

private:
    void End(bool rewarded);
    void Refresh();

    bool showing_ = false;
    std::string placement_;
    float seconds_ = 0;
    double elapsed_ = 0;
    int beganFrame_ = -1;
    float heldTimeScale_ = 1;
    Callback onRewarded_, onFailed_;
};

}  // namespace kelvo
