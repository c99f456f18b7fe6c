#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr int kFinger = 0;
/// Where the finger goes down, from the player's fighter towards the middle of the field and
/// above its head: clear of the HUD's buttons, with room for a full pull behind it.
constexpr float kTouchAhead = 6.5f;
constexpr float kTouchAbove = 5.0f;
/// The draw takes this many frames, the hold before letting go this many more.
constexpr int kDrawFramesLow = 10;
constexpr int kDrawFramesHigh = 22;
constexpr int kHoldFramesLow = 2;
constexpr int kHoldFramesHigh = 8;
/// A person pulls a little too hard or too soft: the share of the force it is off by.
constexpr float kForceError = 0.025f;
/// The shot goes for the upper chest, between the torso's centre and the neck.
constexpr float kChestAboveTorso = 0.35f;
constexpr float kHealCooldown = 3.0f;

Vec2 WorldXY(const Node& n) { return n.transform.GetPosition().xy(); }

bool Alive(const StickMan* s) {
    return s && !s->isDie && s->node && !s->node->IsDestroyRequested() &&
           s->node->ActiveInHierarchy();
}

Node* FindShown(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->name == name) return child.get();
        if (Node* found = FindShown(child.get(), name)) return found;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& AutoPlayer::PlayOnButtons() {
    // Popups first (the daily gift's and the notice's OK, the rate panel's "later"): they sit
    // over the panel that plays on.
    static const std::vector<std::string> names = {"okButton", "laterButton", "nextButton",
                                                   "replayButton", "campaignButton"};
    return names;
}

float AutoPlayer::Normal() {
    // Sum of three uniforms: close enough to a bell for an aiming error, and cheap.
    return (Random::Value() + Random::Value() + Random::Value() - 1.5f) * 2.0f;
}

Vec2 AutoPlayer::ScreenOf(Vec2 world) {
    if (const Camera* camera = Camera::main()) return camera->WorldToScreenPoint(world);
    return UiSystem::Get().CurrentView().WorldToScreen(world);
}

Vec2 AutoPlayer::ScreenCentreOf(const Node& uiNode) {
    Vec2 centre = WorldXY(uiNode);
    if (const auto* rect = uiNode.GetComponent<RectTransform>()) {
        Vec2 corners[4];
        rect->GetWorldCorners(corners);
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    return UiSystem::Get().CurrentView().WorldToScreen(centre);
}

StickMan* AutoPlayer::ReadyPlayer() {
    const GameController* gc = GameController::instance;
    Manager* manager = Manager::instance;
    if (!gc || !manager || gc->stateGame != StateGame::RunningGame) return nullptr;
    // The first-run tutorial's hand draws the bow; a person watches it.
    if (gc->modePlay == Mode::Endless && gc->isPlayTutorial == 0) return nullptr;
    if (HealCardShown()) return nullptr;
    StickMan* player = manager->player1.Get();
    if (!Alive(player) || !player->isReady || player->isFreeze || !player->canFire) return nullptr;
    const BowScript* bow = player->bow.Get();
    if (!bow || !bow->currentArrow) return nullptr;
    return player;
}

StickMan* AutoPlayer::PickTarget(const StickMan& player) {
    const Manager* manager = Manager::instance;
    const Node* field = manager ? manager->characterTF.Get() : nullptr;
    if (!field) return nullptr;
    StickMan* best = nullptr;
    float bestDistance = 0;
    const Vec2 from = WorldXY(*player.node);
    for (const auto& child : field->Children()) {
        auto* s = child->GetComponent<StickMan>();
        if (!Alive(s) || s->isPlayer || s == &player) continue;
        const float d = Vec2::Distance(from, WorldXY(*child));
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

Vec2 AutoPlayer::AimPoint(const StickMan& target, Vec2 error) {
    const Rigidbody2D* torso = target.bodyPart.size() > 1 ? target.bodyPart[1].Get() : nullptr;
    const Vec2 centre = torso ? WorldXY(*torso->node) : WorldXY(*target.node);
    return centre + Vec2{0, kChestAboveTorso} + error;
}

Node* AutoPlayer::ShownButton(const std::vector<std::string>& names) {
    const UIManager* ui = UIManager::instance;
    Node* canvas = ui ? ui->canvas.Get() : nullptr;
    if (!canvas || !canvas->ActiveInHierarchy()) return nullptr;
    for (const std::string& name : names) {
        Node* n = FindShown(canvas, name);
        if (!n || !n->ActiveInHierarchy()) continue;
        const auto* button = n->GetComponent<Button>();
        if (button && !button->IsInteractable()) continue;
        if (!OnTop(*n)) continue;
        return n;
    }
    return nullptr;
}

bool AutoPlayer::OnTop(const Node& button) {
    // A person taps what they see: the button must be what a touch at its centre reaches.
    const Graphic* hit = UiSystem::Get().Raycast(ScreenCentreOf(button));
    for (const Node* n = hit ? hit->node : nullptr; n; n = n->Parent())
        if (n == &button) return true;
    return false;
}

bool AutoPlayer::HealCardShown() {
    const Manager* manager = Manager::instance;
    const Node* card = manager ? manager->tutorialItem.Get() : nullptr;
    return card && card->ActiveInHierarchy();
}

bool AutoPlayer::PlayerHurt() {
    const Manager* manager = Manager::instance;
    const StickMan* player = manager ? manager->player1.Get() : nullptr;
    return player && player->curHp < player->hp;
}

bool AutoPlayer::WantsHeal(const StickMan& player) const {
    const GameController* gc = GameController::instance;
    return gc && gc->heal > 0 && healCooldown_ <= 0 && player.hp > 0 &&
           player.curHp < player.hp * kHealBelow;
}

void AutoPlayer::Wait(float low, float high) {
    phase_ = Phase::Waiting;
    waitLeft_ = Random::Range(low, high);
}

void AutoPlayer::Tick(float dt) {
    waitLeft_ -= dt;
    healCooldown_ -= dt;
}

void AutoPlayer::BeforeFrame() {
    frameSeconds_ = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
    Tick(frameSeconds_);
    switch (phase_) {
    case Phase::Tapping:
        Input::TouchUp(kFinger, touchStart_);
        ++taps_;
        Wait(kReactLow, kReactHigh);
        return;
    case Phase::Drawing:
    case Phase::Holding: {
        StickMan* player = ReadyPlayer();
        if (!player) {
            // The match ended or the fighter was hit out of its draw: lift the finger.
            Input::TouchUp(kFinger, touchStart_);
            Wait(kReactLow, kReactHigh);
            return;
        }
        ContinueDraw(*player);
        return;
    }
    case Phase::Waiting:
        break;
    }
    if (waitLeft_ > 0) return;

    if (Node* button = ShownButton(PlayOnButtons())) {
        // A panel that has just come up is read before its button is pressed.
        if (Handle<Node>(button) != seenButton_) {
            seenButton_ = button;
            Wait(kReadLow, kReadHigh);
            return;
        }
        seenButton_ = Handle<Node>();
        StartTap(*button);
        return;
    }
    seenButton_ = Handle<Node>();
    if (HealCardShown()) {
        // The heal lesson's card asks for the heal button; a person keeps it for when the
        // archer is hurt, which the card's second page says.
        cardSeconds_ += frameSeconds_;
        if (PlayerHurt() || cardSeconds_ > kCardPatience)
            if (Node* heal = ShownButton({"healButton"})) StartTap(*heal);
        return;
    }
    cardSeconds_ = 0;
    StickMan* player = ReadyPlayer();
    if (!player) return;
    if (WantsHeal(*player)) {
        if (Node* heal = ShownButton({"healButton"})) {
            healCooldown_ = kHealCooldown;
            StartTap(*heal);
            return;
        }
    }
    StartDraw(*player);
}

void AutoPlayer::StartTap(Node& button) {
    touchStart_ = ScreenCentreOf(button);
    Input::TouchDown(kFinger, touchStart_);
    phase_ = Phase::Tapping;
}

void AutoPlayer::StartDraw(StickMan& player) {
    StickMan* target = PickTarget(player);
    if (!target) return;
    target_ = target;
    aimError_ = {Normal() * kAimError * 0.5f, Normal() * kAimError};
    forceError_ = 1 + Normal() * kForceError;
    const float ahead = player.dirFire == DirectionFire::Right ? kTouchAhead : -kTouchAhead;
    const Vec2 at = WorldXY(*player.node) + Vec2{ahead + Random::Range(-1.0f, 1.0f),
                                                 kTouchAbove + Random::Range(-1.0f, 1.0f)};
    touchStart_ = ScreenOf(at);
    Input::TouchDown(kFinger, touchStart_);
    phase_ = Phase::Drawing;
    frame_ = 0;
    frames_ = Random::Range(kDrawFramesLow, kDrawFramesHigh + 1);
}

void AutoPlayer::ContinueDraw(StickMan& player) {
    BowScript* bow = player.bow.Get();
    StickMan* target = target_.Get();
    if (!Alive(target)) target = PickTarget(player);
    if (!target || !bow || !bow->currentArrow) {
        Input::TouchUp(kFinger, touchStart_);
        Wait(kReactLow, kReactHigh);
        return;
    }
    target_ = target;
    // Sight along the arrow as it is now: the nock moves as the bow comes round.
    const Vec2 from = WorldXY(*bow->currentArrow);
    const Vec3 pull = bow->PullToward(from, AimPoint(*target, aimError_)) * forceError_;
    ++frame_;
    const float share = phase_ == Phase::Drawing ? std::min(1.0f, float(frame_) / frames_) : 1.0f;
    // The pull is a world length; the finger moves the same length on screen.
    const Vec2 startWorld =
        Camera::main() ? Camera::main()->ScreenToWorldPoint(touchStart_) : Vec2{};
    const Vec2 finger = ScreenOf(startWorld + pull.xy() * share);
    if (phase_ == Phase::Drawing) {
        Input::TouchMove(kFinger, finger);
        if (frame_ >= frames_) {
            phase_ = Phase::Holding;
            frame_ = 0;
            frames_ = Random::Range(kHoldFramesLow, kHoldFramesHigh + 1);
        }
        return;
    }
    if (frame_ < frames_) {
        Input::TouchMove(kFinger, finger);
        return;
    }
    Input::TouchUp(kFinger, finger);
    ++shots_;
    Wait(kReactLow, kReactHigh);
}

}  // namespace kelvo
