/*
 * Runs the clock of a two-player match and floats a name marker over each living fighter.
 * OnStartMode2Player zeroes the played time and raises isPlayMode2Player; Update then counts up,
 * shows the time left and ends the match once the limit is reached. That flag and the played time
 * live in GameController, so the clock does nothing without one. LateUpdate handles the markers
 * separately, going by the mode and game state and not by the clock.
 */
#include "modes/Mode2PlayerController.h"

#include <algorithm>
#include <cmath>

#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

KELVO_REGISTER_COMPONENT(Mode2PlayerController, "Mode2PlayerController",
                         Mode2PlayerController::ReadFields);

namespace {

/// How far above the head's centre a player's marker floats, world units.
constexpr float kMarkerAboveHead = 1.5f;

}  // namespace

void Mode2PlayerController::ReadFields(FieldReader& r, Mode2PlayerController& c) {
    r.Field("timeMode2Player", c.timeMode2Player);
    r.Ref("markerLeft", c.markerLeft);
    r.Ref("markerRight", c.markerRight);
    r.Ref("markerLeftTxt", c.markerLeftTxt);
    r.Ref("markerRightTxt", c.markerRightTxt);
    // A length below one minute would end the match at once, so it is raised to 1. A checking pass
    // skips both the message and the correction.
    if (!r.Checking() && c.timeMode2Player < 1) {
        Log::Error(r.File(), " ", r.PointerOf("timeMode2Player"), ": timeMode2Player ",
                   c.timeMode2Player, " minutes is below 1; a match lasts 1 minute");
        c.timeMode2Player = 1;
    }
}

// Null when there is no UIManager, no panel or no clock on it, so callers must test the result.
Mode2PlayerController* Mode2PlayerController::OfHud() {
    const UIManager* ui = UIManager::instance;
    const Node* hud = ui ? ui->mode2PlayerPanel.Get() : nullptr;
    return hud ? hud->GetComponent<Mode2PlayerController>() : nullptr;
}

// Played time is rounded down, so 12.7 s of a one-minute match shows 48. The result is held to
// 0..60: a two-minute match shows 60 through its first minute and then counts down.
int Mode2PlayerController::ShownSeconds(int minutes, float played) {
    const double left = double(minutes) * 60.0 - std::floor(double(played));
    return int(std::clamp(left, 0.0, 60.0));
}

void Mode2PlayerController::OnStartMode2Player() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->timePlayCurMode2Player = 0;
    gc->isPlayMode2Player = true;
    if (UIManager* ui = UIManager::instance)
        ui->SetTimeTxtMode2Player(ShownSeconds(timeMode2Player, 0));
}

void Mode2PlayerController::Update() {
    GameController* gc = GameController::instance;
    if (!gc || !gc->isPlayMode2Player) return;
    UIManager* ui = UIManager::instance;
    // The frame that crosses the limit still only adds its time and shows 0; the match ends on the
    // next update.
    if (gc->timePlayCurMode2Player < float(timeMode2Player) * 60.0f) {
        gc->timePlayCurMode2Player += Time::deltaTime;
        if (ui) ui->SetTimeTxtMode2Player(ShownSeconds(timeMode2Player, gc->timePlayCurMode2Player));
        return;
    }
    if (ui) ui->SetTimeTxtMode2Player(0);
    // A clock left running by a match that was already left only stops.
    if (gc->modePlay == Mode::PvP) {
        // The state changes before the UI is told, so whatever OnEndGamePvP runs already finds the
        // game ended.
        gc->stateGame = StateGame::EndGame;
        if (ui) ui->OnEndGamePvP();
    }
    // Lowering the flag makes later updates return early, so the end is announced once per match.
    gc->isPlayMode2Player = false;
}

void Mode2PlayerController::LateUpdate() {
    const Manager* m = Manager::instance;
    const GameController* gc = GameController::instance;
    // Both sides start as hidden, and only PlaceMarker turns one on. Outside a running match, or
    // when a fighter is dead or being destroyed, its marker therefore goes away.
    bool shown[2] = {false, false};
    if (m && gc && gc->modePlay == Mode::PvP && gc->stateGame == StateGame::RunningGame) {
        PlaceMarker(m->player1.Get(), true, shown);
        PlaceMarker(m->player2.Get(), false, shown);
    }
    // Switched only on a change: a marker that comes and goes re-lays the canvas.
    for (int side = 0; side < 2; ++side)
        if (Node* marker = (side == 0 ? markerLeft : markerRight).Get())
            if (marker->ActiveSelf() != shown[side]) marker->SetActive(shown[side]);
}

void Mode2PlayerController::PlaceMarker(StickMan* fighter, bool isPlayer1, bool shown[2]) {
    if (!fighter || fighter->isDie || !fighter->node || fighter->node->IsDestroyRequested()) return;
    const Node* head = fighter->headParent.Get();
    const Vec3 at = (head ? head : fighter->node)->transform.GetPosition();
    // The side comes from where the body stands, not from the player's number, so "P1" follows its
    // fighter on a swapped field. An x of exactly 0 counts as right.
    const int side = fighter->node->transform.GetPosition().x < 0 ? 0 : 1;
    Node* marker = (side == 0 ? markerLeft : markerRight).Get();
    if (!marker) return;
    shown[side] = true;
    // Placed before LateUpdate switches it on, so it does not appear at an old spot. A head at
    // height 2 puts the marker at 3.5; without a head the fighter's own position is used.
    marker->transform.SetPosition(Vec3(at.x, at.y + kMarkerAboveHead, 0));
    Write(side == 0 ? markerLeftTxt : markerRightTxt, isPlayer1 ? "P1" : "P2");
}

}  // namespace kelvo
