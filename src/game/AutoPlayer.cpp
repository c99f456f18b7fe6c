#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/BowAim.h"
#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "modes/GiftNoel.h"
#include "modes/ModeHalloweenManager.h"
#include "modes/ModeSurvivalManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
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
/// Longer flights tried, as multiples of the usual one, when the barrier blocks the usual arc.
constexpr float kLobFlights[] = {1.4f, 1.8f, 2.2f, 2.6f, 3.0f, 3.5f, 4.0f};
/// The last stretch of an arc, this close to the aim, is the target's own: its platform is not
/// in the way of a shot at its chest.
constexpr float kNearAim = 1.5f;

Vec2 WorldXY(const Node& n) {
    return n.transform.GetPosition().xy();
}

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
    // over the panel that plays on. The wheel of a finished black list is spun and its prize
    // kept; a new bow is equipped; any other panel is left by its back button.
    static const std::vector<std::string> names = {
        "okButton", "laterButton", "spin",         "noTrade",       "equip",
        "backBtn",  "nextButton",  "replayButton", "campaignButton"};
    return names;
}

const std::vector<AutoPlayMode>& AutoPlayer::Modes() {
    static const std::vector<AutoPlayMode> modes = {
        {"campaign", "campaignButton"},
        {"survival", "survivalButton"},
        {"two-player", "mode2PlayerButton"},
        {"halloween", "halloweenButton"},
    };
    return modes;
}

const std::vector<std::string>& AutoPlayer::AcceptedModes() {
    static const std::vector<std::string> names = {"campaign", "survival", "two-player",
                                                   "halloween"};
    return names;
}

AutoPlayer::AutoPlayer(const std::string& mode) {
    if (mode.empty()) return;
    onlyOne_ = true;
    for (size_t i = 0; i < Modes().size(); ++i)
        if (mode == Modes()[i].name) {
            modeIndex_ = int(i);
            return;
        }
    Log::Info("autoplay: the ", mode, " mode is not in the game yet; the campaign is played");
}

std::vector<std::string> AutoPlayer::WantedButtons() {
    // Popups first (the daily gift's and the notice's OK, the rate panel's "later"): they sit
    // over the panel that plays on.
    std::vector<std::string> names = {"okButton", "laterButton"};
    if (HalloweenButtons(names)) return names;
    const ModeSurvivalManager* survival = ModeSurvivalManager::instance;
    const bool paused =
        survival && survival->pausePanel && survival->pausePanel->ActiveInHierarchy();
    if (leaving_) {
        // A result panel's menu, the strip's back, or the pause panel's menu.
        for (const char* n : {"menuButton", "backButton"}) names.push_back(n);
        if (!paused)
            names.push_back(survival && survival->isRun ? "pauseButtonBonus" : "pauseButton");
    } else if (paused) {
        names.push_back("resumeButton");
    } else {
        // The result panels' video buttons: a reward break pays the coins, then play goes on.
        names.push_back("watchAdsWinGame");
        names.push_back("watchAdsLoseGame");
        names.push_back("nextButton");
        names.push_back("replayButton");
        if (survival && survival->isRun && !pausedGifts_) names.push_back("pauseButtonBonus");
    }
    names.push_back(Modes()[size_t(modeIndex_)].menuButton);
    return names;
}

GiftNoel* AutoPlayer::PickGift(const StickMan& player) {
    const ModeSurvivalManager* survival = ModeSurvivalManager::instance;
    const ModeHalloweenManager* halloween = ModeHalloweenManager::instance;
    const Node* pool = survival && survival->isRun       ? survival->poolGift.Get()
                       : halloween && halloween->isRun ? halloween->poolGift.Get()
                                                       : nullptr;
    if (!pool) return nullptr;
    GiftNoel* best = nullptr;
    const Vec2 from = WorldXY(*player.node);
    float bestDistance = 0;
    for (const auto& child : pool->Children()) {
        auto* g = child->GetComponent<GiftNoel>();
        if (!g || !child->ActiveSelf() || !g->IsRising()) continue;
        const Vec2 at = WorldXY(*child);
        // One on its way up, not about to leave the top of the screen.
        if (at.y < -6 || at.y > 5) continue;
        const float d = Vec2::Distance(from, at);
        if (!best || d < bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    return best;
}

Vec2 AutoPlayer::GiftAim(const GiftNoel& gift) const {
    // Lead the gift by the time the arrow takes to get there.
    const float flight = float(flightSteps_) * Time::fixedDeltaTime;
    return WorldXY(*gift.node) + Vec2{0, gift.Speed() * flight} + aimError_ * 0.3f;
}

float AutoPlayer::Normal() {
    // Sum of three uniforms: close enough to a bell for an aiming error, and cheap.
    return (Random::Value() + Random::Value() + Random::Value() - 1.5f) * 2.0f;
}

int AutoPlayer::FlightSteps(const BowScript& bow, Vec2 from, Vec2 aim) {
    const int usual = BowAim::StepsFor(Vec2::Distance(aim, from));
    const Manager* manager = Manager::instance;
    const Node* barrier = manager ? manager->barrier.Get() : nullptr;
    if (!barrier || !barrier->ActiveInHierarchy()) return usual;
    const uint32_t mask = 1u << barrier->layer;
    if (ArcIsClear(bow, from, aim, usual, mask)) return usual;
    for (float longer : kLobFlights) {
        const int steps = int(std::lround(float(usual) * longer));
        if (!bow.Reaches(from, aim, steps)) break;  // steeper than the bow goes
        if (ArcIsClear(bow, from, aim, steps, mask)) return steps;
    }
    return usual;  // nothing clears it: the usual shot, into the barrier if need be
}

bool AutoPlayer::ArcIsClear(const BowScript& bow, Vec2 from, Vec2 aim, int steps,
                            uint32_t layerMask) {
    // The flight of FireArrow: each step the arrow moves on, then gravity bends its velocity.
    const float dt = Time::fixedDeltaTime;
    const float gravity = bow.ArrowGravity();
    Vec2 velocity = BowAim::LaunchVelocity(from, aim, steps, gravity, dt);
    Vec2 at = from;
    for (int i = 0; i < steps; ++i) {
        const Vec2 next = at + velocity * dt;
        velocity.y -= gravity * dt;
        if (Vec2::Distance(next, aim) < kNearAim) return true;
        const Vec2 delta = next - at;
        const float length = delta.Length();
        // The world as last stepped: what a person sees when they aim.
        if (length > 0 && Physics2D::RaycastAsSynced(at, delta / length, length, layerMask))
            return false;
        at = next;
    }
    return true;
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
    playSinceTrip_ += dt;
}

void AutoPlayer::BeforeFrame() {
    frameSeconds_ = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
    Tick(frameSeconds_);
    // Past the lesson the modes are taken in turn, a few minutes of game time each.
    const GameController* state = GameController::instance;
    if (state && state->isPlayTutorial != 0 && !onlyOne_) {
        modeSeconds_ += Time::deltaTime;
        if (modeSeconds_ > kModeSeconds) leaving_ = true;
        const UIManager* menu = UIManager::instance;
        if (leaving_ && menu && menu->mainPanel && menu->mainPanel->ActiveInHierarchy() &&
            state->stateGame == StateGame::StartGame) {
            leaving_ = false;
            modeSeconds_ = 0;
            modeIndex_ = (modeIndex_ + 1) % int(Modes().size());
            Log::Info("autoplay: on to the ", CurrentMode(), " mode");
        }
    }
    if (const ModeSurvivalManager* survival = ModeSurvivalManager::instance;
        survival && !survival->isRun)
        pausedGifts_ = false;
    if (TwoPlayersPlay()) return;
    switch (phase_) {
        case Phase::Tapping:
            Input::TouchUp(kFinger, touchStart_);
            ++taps_;
            if (tappingErrand_) ErrandTapped();
            tappingErrand_ = false;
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
    // A reward break holds everything beneath it; the consent question comes before the game.
    if (WatchBreak()) return;
    if (waitLeft_ <= 0 && AnswerConsent()) return;
    // The stores between matches, and Equip on whatever was won, before playing on (not in the
    // middle of an errand through the panels).
    if (errands_.empty() && shopper_.BeforeFrame(frameSeconds_)) return;
    if (waitLeft_ > 0) return;
    if (UseNetworkPopup() || LeaveForAWhile()) return;
    if (const UIManager* ui = UIManager::instance;
        ui && ui->revivePanel && ui->revivePanel->ActiveInHierarchy()) {
        // The revive offer: the answer in turn, read before it is pressed like any panel.
        Node* answer = ReviveAnswer();
        if (answer && Handle<Node>(answer) != seenButton_) {
            seenButton_ = answer;
            Wait(kReadLow, kReadHigh);
        } else if (answer) {
            seenButton_ = Handle<Node>();
            if (answer->name == "reviveBtn") reviveVideoTried_ = true;
            StartTap(*answer);
        }
        return;
    }
    reviveOpen_ = false;

    bool rewardBusy = false;
    if (Node* reward = RewardButton(rewardBusy)) {
        if (Handle<Node>(reward) != seenButton_) {
            seenButton_ = reward;
            Wait(kReadLow, kReadHigh);
            return;
        }
        seenButton_ = Handle<Node>();
        RewardTapped(*reward);
        StartTap(*reward);
        return;
    }
    if (rewardBusy) {
        // Only a popup in front of the reward panel is closed meanwhile.
        if (Node* popup = ShownButton({"okButton", "laterButton"})) StartTap(*popup);
        return;
    }

    QueueErrands();
    Node* errand = ErrandButton();
    if (!errand && !errands_.empty()) {
        // An errand's next panel is on its way: only a popup in front of it is closed.
        if (Node* popup = ShownButton({"okButton", "laterButton"})) StartTap(*popup);
        return;
    }
    if (errand) {
        if (Handle<Node>(errand) != seenButton_) {
            seenButton_ = errand;
            Wait(kReadLow, kReadHigh);
            return;
        }
        seenButton_ = Handle<Node>();
        StartTap(*errand);
        tappingErrand_ = true;
        return;
    }
    if (Node* button = ShownButton(WantedButtons())) {
        // A panel that has just come up is read before its button is pressed.
        if (Handle<Node>(button) != seenButton_) {
            seenButton_ = button;
            Wait(kReadLow, kReadHigh);
            return;
        }
        seenButton_ = Handle<Node>();
        if (button->name == "pauseButtonBonus") pausedGifts_ = true;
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

bool AutoPlayer::TwoPlayersPlay() {
    const GameController* gc = GameController::instance;
    const bool running = gc && gc->modePlay == Mode::PvP && gc->stateGame == StateGame::RunningGame;
    if (running != inTwoPlayers_) {
        inTwoPlayers_ = running;
        if (running) {
            ++twoPlayerMatches_;
            twoPlayers_.OnMatchStart();
        } else {
            twoPlayers_.LiftAll();
        }
    }
    // This player's own finger only lifts after a tap, and taps the back button.
    if (!running || phase_ == Phase::Tapping) return false;
    if (phase_ != Phase::Waiting) {
        // A draw of its own from before the match: the finger comes up.
        Input::TouchUp(kFinger, touchStart_);
        Wait(kReactLow, kReactHigh);
        return true;
    }
    if (leaving_) {
        twoPlayers_.LiftAll();
        if (waitLeft_ <= 0)
            if (Node* back = ShownButton({"backButton"})) StartTap(*back);
        return true;
    }
    if (Node* back = twoPlayers_.BeforeFrame(frameSeconds_)) StartTap(*back);
    return true;
}

void AutoPlayer::StartTap(Node& button) {
    touchStart_ = ScreenCentreOf(button);
    Input::TouchDown(kFinger, touchStart_);
    phase_ = Phase::Tapping;
}

void AutoPlayer::StartDraw(StickMan& player) {
    StickMan* target = PickTarget(player);
    GiftNoel* gift = target && !ShootsGiftNow() ? nullptr : PickGift(player);
    if (gift) target = nullptr;
    if (!target && !gift) return;
    target_ = target;
    gift_ = gift;
    aimError_ = {Normal() * kAimError * 0.5f, Normal() * kAimError};
    forceError_ = 1 + Normal() * kForceError;
    const float ahead = player.dirFire == DirectionFire::Right ? kTouchAhead : -kTouchAhead;
    const Vec2 at = WorldXY(*player.node) + Vec2{ahead + Random::Range(-1.0f, 1.0f),
                                                 kTouchAbove + Random::Range(-1.0f, 1.0f)};
    touchStart_ = ScreenOf(at);
    Input::TouchDown(kFinger, touchStart_);
    const BowScript* bow = player.bow.Get();
    if (gift) {
        flightSteps_ = bow && bow->currentArrow
                           ? BowAim::StepsFor(
                                 Vec2::Distance(WorldXY(*gift->node), WorldXY(*bow->currentArrow)))
                           : 0;
    } else {
        flightSteps_ = bow && bow->currentArrow ? FlightSteps(*bow, WorldXY(*bow->currentArrow),
                                                              AimPoint(*target, aimError_))
                                                : 0;
    }
    phase_ = Phase::Drawing;
    frame_ = 0;
    frames_ = Random::Range(kDrawFramesLow, kDrawFramesHigh + 1);
}

void AutoPlayer::ContinueDraw(StickMan& player) {
    BowScript* bow = player.bow.Get();
    if (GiftNoel* gift = gift_.Get(); gift && gift->IsRising() && bow && bow->currentArrow) {
        AimAndPull(player, *bow, GiftAim(*gift));
        return;
    }
    StickMan* target = target_.Get();
    if (!Alive(target)) target = PickTarget(player);
    if (!target || !bow || !bow->currentArrow) {
        Input::TouchUp(kFinger, touchStart_);
        Wait(kReactLow, kReactHigh);
        return;
    }
    // Sight along the arrow as it is now: the nock moves as the bow comes round.
    const Vec2 from = WorldXY(*bow->currentArrow);
    if (Handle<StickMan>(target) != target_) {
        target_ = target;
        flightSteps_ = FlightSteps(*bow, from, AimPoint(*target, aimError_));
    }
    AimAndPull(player, *bow, AimPoint(*target, aimError_));
}

void AutoPlayer::AimAndPull(StickMan& /*player*/, BowScript& bow, Vec2 aim) {
    const Vec2 from = WorldXY(*bow.currentArrow);
    const Vec3 pull = bow.PullToward(from, aim, flightSteps_) * forceError_;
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
