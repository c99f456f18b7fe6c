/*
 * Runs the timed offer to revive after a fall, paid for with a video or with coins. OnStart opens
 * an offer, Update counts it down, and it ends through Close, followed either by placing the
 * player again or by playing out the loss. `isOpen_` and `videoShowing_` decide which presses
 * count, while `offer_` numbers the offers so that a late video answer cannot touch a newer one.
 * The countdown stands still while a video shows.
 */
#include "modes/ReviveController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "meta/ContentLanguage.h"
#include "meta/LanguageManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIEffect.h"
#include "ui/UIManager.h"

namespace kelvo {

KELVO_REGISTER_COMPONENT(ReviveController, "ReviveController", ReviveController::ReadFields);

namespace {

constexpr float kDimmedOpacity = 0.4f;

// Falls back to the English word when the scene has no LanguageManager.
std::string LevelWord() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current().level;
    return "Level";
}

}  // namespace

void ReviveController::ReadFields(FieldReader& r, ReviveController& c) {
    r.Ref("revivePanel", c.revivePanel);
    r.Ref("noThankBtn", c.noThankBtn);
    r.Ref("level", c.level);
    r.Ref("time", c.time);
    r.Ref("progress", c.progress);
    r.Ref("reviveBtn", c.reviveBtn);
    r.Ref("reviveByGoldBtn", c.reviveByGoldBtn);
    r.Ref("audioSource", c.audioSource);
    r.Field("isCountDown", c.isCountDown);
    r.Field("timeCountDown", c.timeCountDown);
    r.Field("curTime", c.curTime);
    // The negated comparison also catches NaN, and a value equal to kNoThanksAfter is replaced
    // too. A checking pass leaves the value alone.
    if (!r.Checking() && !(c.timeCountDown > kNoThanksAfter)) {
        // The decline button must get its moment: an offer of 3 s or less could never show it.
        Log::Error(r.File(), " ", r.PointerOf("timeCountDown"), ": timeCountDown ", c.timeCountDown,
                   " s is not above ", kNoThanksAfter, " s; the offer lasts ", kDefaultCountDown,
                   " s");
        c.timeCountDown = kDefaultCountDown;
    }
}

namespace {

// A press runs `answer` on the offer; the button shrinks and clicks as every button does.
void Wire(Button* b, const Handle<ReviveController>& self, void (ReviveController::*answer)()) {
    if (!b) return;
    // The listener holds a Handle, not a raw pointer, so a press after the controller is gone does
    // nothing.
    b->onClick.AddListener([self, answer] {
        if (ReviveController* r = self.Get()) (r->*answer)();
    });
    const Handle<Node> at = b->node;
    b->onPress.AddListener([at] {
        Node* n = at.Get();
        if (UIEffect* fx = n ? n->GetComponent<UIEffect>() : nullptr)
            fx->EffectClickDownButton(&n->transform);
    });
    b->onRelease.AddListener([at] {
        Node* n = at.Get();
        if (UIEffect* fx = n ? n->GetComponent<UIEffect>() : nullptr)
            fx->EffectClickUpButton(&n->transform);
    });
}

}  // namespace

void ReviveController::Awake() {
    // The first controller to wake keeps the slot; OnDestroy clears it only for that one, so a
    // second copy going away leaves it in place.
    if (!instance) instance = this;
    // Without a panel of its own in the fields, the controller's node is the one shown and hidden.
    if (!revivePanel) revivePanel = node;
    const Handle<ReviveController> self(this);
    Wire(reviveBtn.Get(), self, &ReviveController::PressedReviveBtn);
    Wire(reviveByGoldBtn.Get(), self, &ReviveController::PressedReviveByGoldBtn);
    Node* decline = noThankBtn.Get();
    Wire(decline ? decline->GetComponent<Button>() : nullptr, self, &ReviveController::NoThanksBtn);
}

void ReviveController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Puts the whole state back for a new offer, so nothing left from the last one, such as the
// decline button or a half-empty bar, carries over.
void ReviveController::OnStart() {
    const GameController* gc = GameController::instance;
    Show(noThankBtn, false);
    Show(revivePanel, true);
    const bool survival = gc && gc->modePlay == Mode::Survival;
    // Survival keeps its own level count; with no GameController the label shows 0.
    const int shownLevel = !gc ? 0 : survival ? gc->levelSurvival : gc->level;
    Write(level, LevelWord() + " " + std::to_string(shownLevel));
    if (Image* fill = progress.Get()) fill->fillAmount = 1;
    curTime = 0;
    Write(time, std::to_string(int(std::ceil(timeCountDown))));
    isCountDown = true;
    isOpen_ = true;
    videoShowing_ = false;
    // From here on, video answers that captured the earlier number are ignored.
    ++offer_;
    RefreshGoldButton();
}

// Plays only while `music` is 1; with no GameController it stays silent.
void ReviveController::PlayOfferSound() {
    const GameController* gc = GameController::instance;
    if (!gc || gc->music != 1) return;
    if (AudioSource* source = audioSource.Get()) source->Play();
}

void ReviveController::Update() {
    if (!isCountDown) return;
    curTime += Time::deltaTime;
    // Close comes before the loss and stops the countdown, so the loss is played out once. At
    // exactly timeCountDown the offer still gets one more frame, showing 0.
    if (curTime > timeCountDown) {
        Close();
        PlayOutLoss();
        return;
    }
    if (curTime >= kNoThanksAfter) Show(noThankBtn, true);
    // With a 10 s offer at 2.5 s, the bar is at 0.75 and the label, rounded up, reads 8. The check
    // above keeps the fraction from going below zero.
    if (Image* fill = progress.Get()) fill->fillAmount = (timeCountDown - curTime) / timeCountDown;
    Write(time, std::to_string(int(std::ceil(timeCountDown - curTime))));
    // Repeated each counting frame, so the button follows a change in the gold while the offer is
    // open.
    RefreshGoldButton();
}

void ReviveController::RefreshGoldButton() {
    Button* b = reviveByGoldBtn.Get();
    if (!b) return;
    const GameController* gc = GameController::instance;
    // Exactly kReviveGold is enough; no GameController counts as not affordable.
    const bool affordable = gc && gc->gold >= kReviveGold;
    b->interactable = affordable;
    if (auto* group = b->node->GetComponent<CanvasGroup>())
        group->alpha = affordable ? 1.0f : kDimmedOpacity;
}

void ReviveController::PressedReviveBtn() {
    // A press after the offer has ended, or a second one while the video shows, is dropped.
    if (!isOpen_ || videoShowing_) return;
    BridgeController& bridge = BridgeController::Get();
    if (!bridge.IsRewardReady()) {
        // No video to show: the offer runs on and the coins or the decline are still there.
        Log::Info("revive: no video is ready");
        return;
    }
    // The offer waits while the video plays; the answer belongs to this offer only.
    isCountDown = false;
    // Set before ShowRewarded, because an answer may come during that call and clears the flag
    // itself; setting it afterwards would leave the offer stuck.
    videoShowing_ = true;
    const Handle<ReviveController> self(this);
    // Captured by value: if this is offer 4 and OnStart has since opened offer 5, the answer no
    // longer matches and is dropped.
    const uint32_t offer = offer_;
    bridge.ShowRewarded(
        "revive_reward",
        [self, offer] {
            ReviveController* r = self.Get();
            if (!r || !r->isOpen_ || r->offer_ != offer) return;  // the offer is over
            r->videoShowing_ = false;
            // Only a video that earned its reward is counted, not one closed early.
            PlayerPrefs::SetInt(SaveKeys::WatchAds, PlayerPrefs::GetInt(SaveKeys::WatchAds) + 1);
            r->Revive();
        },
        [self, offer] {
            ReviveController* r = self.Get();
            if (!r || !r->isOpen_ || r->offer_ != offer) return;
            // Closed before its end: no revive, the countdown goes on.
            r->videoShowing_ = false;
            r->isCountDown = true;
        });
    // `videoShowing_` still set means neither callback ran during the call, and an equal number
    // means it is still the same offer. Only then, with no video on screen, does the countdown
    // resume.
    if (videoShowing_ && offer_ == offer && !bridge.ShowingBreak()) {
        // Neither answer came and no video shows (its screen failed to load): the offer must not
        // wait for ever, so it runs on with the coins and the decline still there.
        Log::Error("revive: the video did not start; the offer runs on");
        videoShowing_ = false;
        isCountDown = true;
    }
}

void ReviveController::PressedReviveByGoldBtn() {
    if (!isOpen_ || videoShowing_) return;
    const GameController* gc = GameController::instance;
    // The price is checked again here, so the rule does not rest on the button's look or state
    // alone.
    if (!gc || gc->gold < kReviveGold) return;
    // Revive closes the offer, so a second press stops at the `isOpen_` check and cannot charge
    // twice.
    Revive();
    if (UIManager* ui = UIManager::instance) {
        ui->RunEffectGold(-kReviveGold, true);
    } else {
        Log::Error("revive: no coin counter in the scene; the 500 coins are not paid");
    }
}

void ReviveController::NoThanksBtn() {
    if (!isOpen_ || videoShowing_) return;
    Close();
    PlayOutLoss();
}

// Both ways of paying end here. The offer closes before the player is placed, so the countdown
// cannot run out and play the loss as well.
void ReviveController::Revive() {
    Close();
    Manager* m = Manager::instance;
    if (!m) {
        Log::Error("revive: no Manager in the scene; nobody can be placed");
        return;
    }
    m->SpawnStickManPlayer(true, isMoveOfFallen, true);
}

// Leaves `offer_` as it is: until the next OnStart, `isOpen_` being false is what turns late video
// answers away.
void ReviveController::Close() {
    isCountDown = false;
    isOpen_ = false;
    videoShowing_ = false;
    Show(revivePanel, false);
}

// Ends the game as the mode requires. Endless tells the UI first, if there is one, then the
// Manager; modes other than Endless and Survival do nothing here.
void ReviveController::PlayOutLoss() {
    const GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!gc || !m) return;
    if (gc->modePlay == Mode::Endless) {
        if (UIManager* ui = UIManager::instance) ui->OnLoseGameModeCampain();
        m->OnEndLoseGameCampain();
    } else if (gc->modePlay == Mode::Survival) {
        Log::Info("the survival stage is lost");
        m->OnEndLoseSurvival();
    }
}

}  // namespace kelvo
