// The built-in player in the Halloween mode: the menu's button, the notice's Play, the pause
// panel when it leaves mid-match, the end panel's replay now and then (else home), and a gift
// shot between the opponents now and then.
#include "game/AutoPlayer.h"

#include "game/GameController.h"
#include "game/Mode.h"
#include "modes/ModeHalloweenManager.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace kelvo {

namespace {

/// One end panel in this many is answered with a replay.
constexpr int kReplayOneIn = 3;
/// Share of the draws in a Halloween match that go for a rising gift when one is in reach.
constexpr float kGiftShare = 0.3f;

bool Up(const Handle<Node>& panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

bool AutoPlayer::HalloweenButtons(std::vector<std::string>& names) {
    const ModeHalloweenManager* mode = ModeHalloweenManager::instance;
    if (!mode) return false;
    if (!Up(mode->panelEndHalloween)) halloweenEndShown_ = false;
    if (Up(mode->panelNoticeHalloween)) {
        names.push_back(leaving_ ? "closeButton" : "playButton");
        return true;
    }
    if (Up(mode->panelPauseHalloween)) {
        names.push_back(leaving_ ? "menuButton" : "resumeButton");
        return true;
    }
    if (Up(mode->panelEndHalloween)) {
        if (!halloweenEndShown_) {
            halloweenEndShown_ = true;
            halloweenReplay_ = Random::Range(0, kReplayOneIn) == 0;
        }
        names.push_back(halloweenReplay_ && !leaving_ ? "replayButton" : "homeButton");
        return true;
    }
    if (mode->isRun && leaving_) {
        names.push_back("pauseButton");
        return true;
    }
    return false;
}

bool AutoPlayer::ShootsGiftNow() {
    const GameController* gc = GameController::instance;
    return gc && gc->modePlay == Mode::Halloween && Random::Value() < kGiftShare;
}

}  // namespace kelvo
