// The built-in player and the screens of the services: it answers the first-run consent
// question (yes, after reading it) and sits through reward breaks the way a person does, now and
// then giving one up early with its close button (a seeded draw), which pays nothing.
#include "game/AutoPlayer.h"
#include "game/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "services/BridgeController.h"
#include "services/RewardBreak.h"
#include "ui/UIManager.h"

namespace kelvo {

bool AutoPlayer::AnswerConsent() {
    LoadingManager* loading = LoadingManager::instance;
    const Node* panel = loading ? loading->consentPanel.Get() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) {
        consentSeen_ = false;
        return false;
    }
    Button* yes = loading->consentYesBtn.Get();
    if (!yes || !yes->IsInteractable() || !OnTop(*yes->node)) return true;
    if (!consentSeen_) {
        // The question is read before it is answered.
        consentSeen_ = true;
        Wait(kReadLow, kReadHigh);
        return true;
    }
    consentSeen_ = false;
    Log::Info("autoplay: keeps the usage statistics");
    StartTap(*yes->node);
    return true;
}

bool AutoPlayer::WatchBreak() {
    RewardBreak* shown = BridgeController::Get().ShowingBreak();
    // Over the revive offer the answer in turn decides whether the video is watched.
    const UIManager* ui = UIManager::instance;
    const bool overRevive = ui && ui->revivePanel && ui->revivePanel->ActiveInHierarchy();
    if (!shown || overRevive) {
        breakPlan_ = BreakPlan::None;
        return false;
    }
    if (breakPlan_ == BreakPlan::None) {
        breakSeconds_ = 0;
        const bool giveUp = Random::Range(0.0f, 1.0f) < kGiveUpBreakShare;
        breakPlan_ = giveUp ? BreakPlan::GiveUp : BreakPlan::Watch;
        giveUpAfter_ = Random::Range(1.0f, 3.5f);
        if (giveUp) Log::Info("autoplay: will close the reward break early");
    }
    breakSeconds_ += frameSeconds_;
    if (breakPlan_ != BreakPlan::GiveUp || breakSeconds_ < giveUpAfter_) return true;
    Button* close = shown->closeBtn.Get();
    if (!close || !OnTop(*close->node)) return true;
    breakPlan_ = BreakPlan::Watch;  // one tap; the break then ends
    StartTap(*close->node);
    return true;
}

}  // namespace kelvo
