/*
 * Queues touches for two fingers, one per fighter, with a small state machine for each hand. A
 * waiting hand counts down and lands its finger, a drawing hand drags it step by step toward the
 * pull aimed at the opponent, and a holding hand keeps tracking until it lifts. The aiming errors
 * are drawn when a finger lands and kept until it lifts. OnMatchStart needs to run at each new
 * match, since it resets the clock and plans the early exit.
 */
#include "game/AutoPlayerTwoPlayers.h"

#include <algorithm>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kTouchAhead = 6.5f;
constexpr float kTouchAbove = 5.0f;
/// A finger stays this far inside its own half, world units.
constexpr float kOwnHalfMargin = 0.6f;
constexpr int kDrawFramesLow = 10;
constexpr int kDrawFramesHigh = 22;
constexpr int kHoldFramesLow = 2;
constexpr int kHoldFramesHigh = 12;
constexpr float kForceError = 0.025f;
/// Share of draws the other person starts in the very same frame, when ready.
constexpr float kTogether = 0.3f;
/// Share of matches left early through the back button, and when.
constexpr float kBackShare = 0.2f;
constexpr float kBackLow = 8.0f;
constexpr float kBackHigh = 40.0f;

Vec2 WorldXY(const Node& n) { return n.transform.GetPosition().xy(); }

bool Alive(const StickMan* s) {
    return s && !s->isDie && s->node && !s->node->IsDestroyRequested() &&
           s->node->ActiveInHierarchy();
}

}  // namespace

// Null covers each reason a draw cannot start or go on: dead, not ready, frozen, not allowed to
// fire, or no arrow on the bow. BeforeFrame lifts a finger whose fighter turns null here.
StickMan* AutoPlayerTwoPlayers::ReadyFighter(bool isPlayer1) {
    Manager* m = Manager::instance;
    StickMan* s = m ? (isPlayer1 ? m->player1 : m->player2).Get() : nullptr;
    if (!Alive(s) || !s->isReady || s->isFreeze || !s->canFire) return nullptr;
    const BowScript* bow = s->bow.Get();
    return bow && bow->currentArrow ? s : nullptr;
}

void AutoPlayerTwoPlayers::OnMatchStart() {
    LiftAll();
    played_ = 0;
    for (Hand& h : hands_) h.waitLeft = Random::Range(AutoPlayer::kReactLow, AutoPlayer::kReactHigh);
    // About one match in five gets an exit time between 8 and 40 seconds; -1 keeps the test in
    // BeforeFrame from passing.
    backAt_ = Random::Value() < kBackShare ? Random::Range(kBackLow, kBackHigh) : -1;
}

void AutoPlayerTwoPlayers::LiftAll() {
    for (Hand& h : hands_)
        if (h.phase != Phase::Waiting) Lift(h, h.touchStart);
}

void AutoPlayerTwoPlayers::Lift(Hand& hand, Vec2 at) {
    Input::TouchUp(hand.finger, at);
    hand.phase = Phase::Waiting;
    hand.waitLeft = Random::Range(AutoPlayer::kReactLow, AutoPlayer::kReactHigh);
}

Node* AutoPlayerTwoPlayers::BeforeFrame(float dt) {
    played_ += dt;
    if (backAt_ >= 0 && played_ >= backAt_) {
        // Cleared before the button is looked up, so the exit is tried once per match even if no
        // button is found. The early return keeps new fingers from landing in this frame.
        backAt_ = -1;
        LiftAll();
        const UIManager* ui = UIManager::instance;
        Node* hud = ui ? ui->mode2PlayerPanel.Get() : nullptr;
        return hud ? hud->FindDeep("backButton") : nullptr;
    }
    StickMan* fighters[2] = {ReadyFighter(true), ReadyFighter(false)};
    for (int i = 0; i < 2; ++i) {
        Hand& hand = hands_[i];
        StickMan* me = fighters[i];
        StickMan* target = fighters[1 - i];
        Manager* m = Manager::instance;
        // The other fighter may be mid-reload; it is still there to aim at.
        if (!target && m) target = (i == 0 ? m->player2 : m->player1).Get();
        if (hand.phase != Phase::Waiting) {
            if (!me || !Alive(target)) {
                Lift(hand, hand.touchStart);
                continue;
            }
            Continue(hand, *me, *target);
            continue;
        }
        hand.waitLeft -= dt;
        if (hand.waitLeft > 0 || !me || !Alive(target)) continue;
        Start(hand, *me, *target);
        // Sometimes both fingers land in the same frame.
        Hand& other = hands_[1 - i];
        StickMan* otherMe = fighters[1 - i];
        // This skips what is left of the other hand's wait. When hand 0 brings in hand 1, the loop
        // reaches hand 1 next and continues its draw in this same frame; hand 0 brought in by hand
        // 1 first moves in the next one.
        if (other.phase == Phase::Waiting && otherMe && Random::Value() < kTogether) Start(other, *otherMe, *me);
    }
    return nullptr;
}

void AutoPlayerTwoPlayers::Start(Hand& hand, StickMan& me, StickMan& target) {
    if (hand.phase != Phase::Waiting) return;
    hand.aimError = {AutoPlayer::Normal() * AutoPlayer::kAimError * 0.5f,
                     AutoPlayer::Normal() * AutoPlayer::kAimError};
    hand.forceError = 1 + AutoPlayer::Normal() * kForceError;
    const bool right = me.dirFire == DirectionFire::Right;
    const Vec2 from = WorldXY(*me.node);
    // World x = 0 divides the halves. A fighter at x = -8 firing right with a random offset of +1
    // would touch at -0.5, which the clamp below moves to -0.6.
    Vec2 at = from + Vec2{(right ? kTouchAhead : -kTouchAhead) + Random::Range(-1.0f, 1.0f),
                          kTouchAbove + Random::Range(-1.0f, 1.0f)};
    // The finger stays on its own half, or the other fighter would take it.
    at.x = from.x < 0 ? std::min(at.x, -kOwnHalfMargin) : std::max(at.x, kOwnHalfMargin);
    hand.touchStart = AutoPlayer::ScreenOf(at);
    Input::TouchDown(hand.finger, hand.touchStart);
    const BowScript* bow = me.bow.Get();
    hand.flightSteps =
        bow && bow->currentArrow
            ? AutoPlayer::FlightSteps(*bow, WorldXY(*bow->currentArrow),
                                      AutoPlayer::AimPoint(target, hand.aimError))
            : 0;
    hand.phase = Phase::Drawing;
    hand.frame = 0;
    hand.frames = Random::Range(kDrawFramesLow, kDrawFramesHigh + 1);
}

void AutoPlayerTwoPlayers::Continue(Hand& hand, StickMan& me, StickMan& target) {
    BowScript* bow = me.bow.Get();
    if (!bow || !bow->currentArrow) {
        Lift(hand, hand.touchStart);
        return;
    }
    const Vec2 from = WorldXY(*bow->currentArrow);
    const Vec3 pull =
        bow->PullToward(from, AutoPlayer::AimPoint(target, hand.aimError), hand.flightSteps) *
        hand.forceError;
    ++hand.frame;
    // With frames at 10, the third drawing frame puts the finger at 0.3 of the pull and the tenth
    // at the full pull, where holding begins. Holding stays at 1 but still uses a fresh pull, so
    // the finger follows a moving target.
    const float share =
        hand.phase == Phase::Drawing ? std::min(1.0f, float(hand.frame) / float(hand.frames)) : 1.0f;
    const Camera* camera = Camera::main();
    const Vec2 startWorld = camera ? camera->ScreenToWorldPoint(hand.touchStart) : Vec2{};
    const Vec2 finger = AutoPlayer::ScreenOf(startWorld + pull.xy() * share);
    if (hand.phase == Phase::Drawing) {
        Input::TouchMove(hand.finger, finger);
        if (hand.frame >= hand.frames) {
            hand.phase = Phase::Holding;
            hand.frame = 0;
            hand.frames = Random::Range(kHoldFramesLow, kHoldFramesHigh + 1);
        }
        return;
    }
    // With frames at 2, the first holding frame moves the finger and the second lifts it, at the
    // position computed in that frame.
    if (hand.frame < hand.frames) {
        Input::TouchMove(hand.finger, finger);
        return;
    }
    Lift(hand, finger);
}

}  // namespace kelvo
