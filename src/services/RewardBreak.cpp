/*
 * Runs a timed break that ends in one of two outcomes. Begin stores the callbacks and the current
 * time scale, freezes game time and sound and shows the panel; Update then adds up real time until
 * the length is reached, and End lifts the hold, hides the panel and runs the matching callback.
 * The showing_ flag guards Begin, Update and the close button, so a second request or a late press
 * does nothing.
 */
#include "services/RewardBreak.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ServiceTexts.h"

namespace kelvo {

void RewardBreak::Awake() {
    if (Button* close = closeBtn.Get()) close->onClick.AddListener([this] { PressedCloseBtn(); });
}

// Neither callback runs on this path.
void RewardBreak::OnDestroy() {
    // A break torn down with the program still hands time and sound back.
    if (showing_) {
        Time::timeScale = heldTimeScale_;
        AudioSystem::Get().SetPaused(false);
        showing_ = false;
    }
}

bool RewardBreak::Begin(const std::string& placement, float seconds, Callback onRewarded,
                        Callback onFailed) {
    if (showing_) return false;
    showing_ = true;
    placement_ = placement;
    // A NaN or infinite length becomes 5 seconds. A negative one becomes 0, which ends with the
    // reward on the first counted frame.
    seconds_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 5.0f;
    elapsed_ = 0;
    beganFrame_ = Time::frameCount;
    onRewarded_ = std::move(onRewarded);
    onFailed_ = std::move(onFailed);
    // Must be read before the scale is zeroed, or End would put back 0 and the game would stay
    // frozen.
    heldTimeScale_ = Time::timeScale;
    Time::timeScale = 0;
    AudioSystem::Get().SetPaused(true);
    if (Text* t = titleTxt.Get()) t->text = ServiceText("rewardTitle");
    Node* shown = panel.Get() ? panel.Get() : node;
    shown->SetActive(true);
    Refresh();
    return true;
}

float RewardBreak::SecondsLeft() const {
    return showing_ ? float(std::max(0.0, double(seconds_) - elapsed_)) : 0.0f;
}

void RewardBreak::Update() {
    if (!showing_) return;
    // The frame the break opened in is not counted: the player has not seen it yet.
    if (Time::frameCount == beganFrame_) return;
    // Scaled time would not advance here, since timeScale is 0.
    elapsed_ += double(Time::unscaledDeltaTime);
    // Frame times are floats: a hair under the whole length counts as the whole.
    if (elapsed_ + 1e-6 >= double(seconds_)) {
        End(true);
        return;
    }
    Refresh();
}

void RewardBreak::PressedCloseBtn() {
    if (showing_) End(false);
}

void RewardBreak::Refresh() {
    const float left = SecondsLeft();
    // Rounds up, so 4.2 seconds left shows 5; the small subtraction keeps 3.00005 at 3 instead of
    // 4.
    const int whole = int(std::ceil(left - 1e-4f));
    if (Text* t = countdownTxt.Get()) t->text = std::to_string(whole);
    if (Text* t = secondsTxt.Get())
        t->text = ServiceText(whole == 1 ? "rewardSecond" : "rewardSeconds");
    if (Image* r = ring.Get())
        r->fillAmount = seconds_ > 0 ? std::clamp(left / seconds_, 0.0f, 1.0f) : 0;
}

void RewardBreak::End(bool rewarded) {
    // Cleared before the callbacks run, because Begin refuses while it is set.
    showing_ = false;
    Time::timeScale = heldTimeScale_;
    AudioSystem::Get().SetPaused(false);
    Node* shown = panel.Get() ? panel.Get() : node;
    shown->SetActive(false);
    // The callbacks may ask for the next break at once, so they are moved out first.
    Callback paid = std::move(onRewarded_);
    Callback failed = std::move(onFailed_);
    onRewarded_ = {};
    onFailed_ = {};
    Log::Info("reward break ", placement_, rewarded ? ": watched to the end" : ": closed early");
    if (rewarded) {
        if (paid) paid();
    } else if (failed) {
        failed();
    }
}

KELVO_REGISTER_COMPONENT(RewardBreak, "RewardBreak", [](FieldReader& r, RewardBreak& c) {
    r.Ref("panel", c.panel);
    r.Ref("countdownTxt", c.countdownTxt);
    r.Ref("secondsTxt", c.secondsTxt);
    r.Ref("titleTxt", c.titleTxt);
    r.Ref("ring", c.ring);
    r.Ref("closeBtn", c.closeBtn);
});

}  // namespace kelvo
