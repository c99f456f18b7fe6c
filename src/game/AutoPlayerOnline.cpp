/*
 * Plays one side of an online duel by queuing touches, one step per call to BeforeFrame, which
 * must run before each engine frame. Until a duel is playing, that call works through the menu and
 * lobby or gives up after a time limit; during the duel it aims and shoots, and once the end frame
 * exists it taps its way home. A shot moves from Waiting to Drawing to Holding and back, and
 * waitLeft_ paces both the lobby steps and the pauses between shots. Aiming is worked out on the
 * shared field and mirrored for the joiner only when it becomes a screen point.
 */
#include "game/AutoPlayerOnline.h"

#include "game/LoadingManager.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <chrono>

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "modes/OnlineDuelManager.h"
#include "modes/OnlineLobby.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// World units from the archer to the first touch, ahead in its firing direction and above it;
// Start shifts each by up to one unit.
constexpr float kTouchAhead = 6.5f;
constexpr float kTouchAbove = 5.0f;
// The first touch keeps at least this far from x = 0, on the archer's own side.
constexpr float kOwnHalfMargin = 0.6f;
// Draw and hold lengths are counted in frames, both ends included.
constexpr int kDrawFramesLow = 10;
constexpr int kDrawFramesHigh = 22;
constexpr int kHoldFramesLow = 2;
constexpr int kHoldFramesHigh = 12;
constexpr float kForceError = 0.025f;

Vec2 WorldXY(const Node& n) {
    return n.transform.GetPosition().xy();
}

// A node whose destruction has been requested counts as gone even while its pointer can still be
// followed.
bool Alive(const StickMan* s) {
    return s && !s->isDie && s->node && !s->node->IsDestroyRequested() &&
           s->node->ActiveInHierarchy();
}

bool Ready(const StickMan* s) {
    if (!Alive(s) || !s->isReady || s->isFreeze || !s->canFire) return false;
    const BowScript* bow = s->bow.Get();
    return bow && bow->currentArrow;
}

// Keeps the built-in player's draws out of the game's own sequence for the scope.
class OwnStream {
public:
    explicit OwnStream(Random::State& own) : own_(own), game_(Random::Save()) {
        Random::Restore(own_);
    }
    // The advanced state is stored before the game's is put back; the other way round, the player
    // would carry on from the game's sequence.
    ~OwnStream() {
        own_ = Random::Save();
        Random::Restore(game_);
    }

private:
    Random::State& own_;
    Random::State game_;
};

}  // namespace

// The host flag alters the seed, so two copies started with the same seed still draw differently.
// The game's own state is saved around the seeding and left as it was.
AutoPlayerOnline::AutoPlayerOnline(Plan plan, uint64_t seed) : plan_(std::move(plan)) {
    const Random::State game = Random::Save();
    Random::Seed(seed ^ (plan_.host ? 0x486F7374ull : 0x4A6F696Eull));
    stream_ = Random::Save();
    Random::Restore(game);
}

// Mirroring twice gives the point back, so this converts both ways: on a screen 1000 wide, x = 300
// becomes 700 and 700 becomes 300.
Vec2 AutoPlayerOnline::OwnScreen(Vec2 p) const {
    return side_ == 1 ? Vec2{float(Input::screenWidth) - p.x, p.y} : p;
}

bool AutoPlayerOnline::Tap(Node* button) {
    if (!button || !button->ActiveInHierarchy()) return false;
    // In a duel the joiner's screen shows the panels mirrored.
    const OnlineDuelManager* duel = OnlineDuelManager::Get();
    const Vec2 at = AutoPlayer::ScreenCentreOf(*button);
    // The point is kept for the release, which must land where the touch began even if the duel
    // starts or ends in between.
    tapAt_ = duel && duel->GetState() == OnlineDuelManager::State::Playing ? OwnScreen(at) : at;
    Input::TouchDown(kTapFinger, tapAt_);
    tapUp_ = true;
    return true;
}

void AutoPlayerOnline::BeforeFrame() {
    if (finished_) return;
    OwnStream own(stream_);
    // A pending release takes the whole frame and comes before any state check, so a tap on the
    // end panel is let go before the player can finish.
    if (tapUp_) {
        Input::TouchUp(kTapFinger, tapAt_);
        tapUp_ = false;
        return;
    }
    // A first launch asks the consent question before the game loads: yes.
    if (LoadingManager* loading = LoadingManager::instance)
        if (loading->consentPanel && loading->consentPanel->ActiveInHierarchy()) {
            if (Button* yes = loading->consentYesBtn.Get()) Tap(yes->node);
            return;
        }
    OnlineDuelManager* duel = OnlineDuelManager::Get();
    const auto state = duel ? duel->GetState() : OnlineDuelManager::State::Idle;
    if (state != OnlineDuelManager::State::Playing) {
        if (sawMatch_) {
            // Back in the lobby after a duel: done.
            if (phase_ != Phase::Waiting) Lift(touchStart_);
            exitStatus_ = sawEnd_ ? 0 : 3;
            Log::Info("autoplay: the online duel is behind us (", duel ? duel->Message() : "", ")");
            finished_ = true;
            return;
        }
        // A headless run's frames fly by: the patience is counted in true seconds.
        const auto now = std::chrono::steady_clock::now();
        // The clock starts at the first frame that gets here and is not reset, so the limit covers
        // the menu, the lobby and every retried join together.
        if (!waitingSince_) waitingSince_ = now;
        if (std::chrono::duration<double>(now - *waitingSince_).count() > kPatienceSeconds) {
            Log::Error("autoplay: no online duel began in ", kPatienceSeconds, " s; giving up");
            exitStatus_ = 4;
            finished_ = true;
            return;
        }
        Lobby();
        return;
    }
    sawMatch_ = true;
    side_ = duel->IsHost() ? 0 : 1;
    if (duel->EndFrame()) {
        EndPanel();
        return;
    }
    Play();
}

void AutoPlayerOnline::Lobby() {
    OnlineLobby* lobby = OnlineLobby::instance;
    if (!lobby) {
        // The menu's online button opens the lobby; a panel of the day over the menu (a gift,
        // a video bonus) is closed first, by its own close button.
        const UIManager* ui = UIManager::instance;
        const GameController* gc = GameController::instance;
        if (ui && gc && gc->stateGame == StateGame::StartGame && waitLeft_ <= 0) {
            const BackControl* popup = BackControl::TopMost();
            Node* close = popup && popup->button && popup->button->ActiveInHierarchy()
                              ? popup->button.Get()
                              : AutoPlayer::ShownButton({"okButton", "laterButton", "backBtn", "closeButton",
                                                         "closeBtn", "noThanksButton"});
            if (close) {
                Tap(close);
                waitLeft_ = Random::Range(AutoPlayer::kReadLow, AutoPlayer::kReadHigh);
            } else if (Node* online = ui->onlineButton ? ui->onlineButton->node : nullptr;
                       online && ui->mainPanel && ui->mainPanel->ActiveInHierarchy()) {
                Tap(online);
                waitLeft_ = 1.0f;
            }
        }
        // Waits count frames at a fixed sixtieth of a second, so 1.0 lasts about 60 frames however
        // fast a headless run goes.
        waitLeft_ -= 1.0f / 60.0f;
        return;
    }
    waitLeft_ -= 1.0f / 60.0f;
    // A join that failed (the host not up yet) is tried again, a few times, as a person would.
    if (asked_ && !plan_.host && lobby->CurrentView() == OnlineLobby::View::JoinForm && tries_ < kTries) asked_ = false;
    // Once the host or join request is made, nothing more is tapped here unless a failed join
    // clears asked_. With kTries at 3, a joiner asks three times at most.
    if (waitLeft_ > 0 || asked_) return;
    // Set before the step is tried, so a form that needs several steps is filled in with a pause
    // between them.
    waitLeft_ = Random::Range(AutoPlayer::kReadLow, AutoPlayer::kReadHigh);
    if (!lobby->AutoPlayStep(plan_.host, plan_.address, plan_.port,
                             [this](Node* n) { return Tap(n); }))
        return;
    asked_ = true;
    ++tries_;
}

void AutoPlayerOnline::EndPanel() {
    if (phase_ != Phase::Waiting) Lift(touchStart_);
    const UIManager* ui = UIManager::instance;
    Node* panel = ui ? ui->endgamePvPPanel.Get() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (!sawEnd_) {
        sawEnd_ = true;
        readFor_ = Random::Range(AutoPlayer::kReadLow, AutoPlayer::kReadHigh);
        endSeconds_ = 0;
    }
    endSeconds_ += 1.0f / 60.0f;
    if (endSeconds_ < readFor_) return;
    // Counting up from -1000 takes about 60000 frames to reach readFor_ again, so the button is
    // not tapped a second time while the panel closes.
    endSeconds_ = -1000;  // once
    Tap(panel->FindDeep("menuButton"));
}

void AutoPlayerOnline::Play() {
    Manager* m = Manager::instance;
    const GameController* gc = GameController::instance;
    if (!m || !gc || gc->stateGame != StateGame::RunningGame || gc->modePlay != Mode::PvP) return;
    StickMan* me = (side_ == 0 ? m->player1 : m->player2).Get();
    StickMan* target = (side_ == 0 ? m->player2 : m->player1).Get();
    if (phase_ != Phase::Waiting) {
        if (!Ready(me) || !Alive(target)) {
            // If either archer drops out of the shot, the finger is lifted where it first touched,
            // not at the drawn point.
            Lift(touchStart_);
            return;
        }
        Continue(*me, *target);
        return;
    }
    waitLeft_ -= 1.0f / 60.0f;
    if (waitLeft_ > 0 || !Ready(me) || !Alive(target)) return;
    Start(*me, *target);
}

void AutoPlayerOnline::Lift(Vec2 at) {
    Input::TouchUp(kFinger, at);
    phase_ = Phase::Waiting;
    waitLeft_ = Random::Range(AutoPlayer::kReactLow, AutoPlayer::kReactHigh);
}

void AutoPlayerOnline::Start(StickMan& me, StickMan& target) {
    // The errors are drawn once per shot and kept until release, so the aim doesn't jitter between
    // frames. The sideways error is half the upward one.
    aimError_ = {AutoPlayer::Normal() * AutoPlayer::kAimError * 0.5f,
                 AutoPlayer::Normal() * AutoPlayer::kAimError};
    forceError_ = 1 + AutoPlayer::Normal() * kForceError;
    const bool right = me.dirFire == DirectionFire::Right;
    const Vec2 from = WorldXY(*me.node);
    Vec2 at = from + Vec2{(right ? kTouchAhead : -kTouchAhead) + Random::Range(-1.0f, 1.0f),
                          kTouchAbove + Random::Range(-1.0f, 1.0f)};
    // An archer at x = -2 firing right would touch near 4.5, across the middle; this brings it
    // back to -0.6.
    at.x = from.x < 0 ? std::min(at.x, -kOwnHalfMargin) : std::max(at.x, kOwnHalfMargin);
    touchStart_ = OwnScreen(AutoPlayer::ScreenOf(at));
    Input::TouchDown(kFinger, touchStart_);
    const BowScript* bow = me.bow.Get();
    // The flight time is fixed here, while Continue works out the pull afresh each frame from the
    // current arrow and target positions.
    flightSteps_ = bow && bow->currentArrow
                       ? AutoPlayer::FlightSteps(*bow, WorldXY(*bow->currentArrow),
                                                 AutoPlayer::AimPoint(target, aimError_))
                       : 0;
    phase_ = Phase::Drawing;
    frame_ = 0;
    frames_ = Random::Range(kDrawFramesLow, kDrawFramesHigh + 1);
}

void AutoPlayerOnline::Continue(StickMan& me, StickMan& target) {
    BowScript* bow = me.bow.Get();
    if (!bow || !bow->currentArrow) {
        Lift(touchStart_);
        return;
    }
    const Vec2 from = WorldXY(*bow->currentArrow);
    const Vec3 pull =
        bow->PullToward(from, AutoPlayer::AimPoint(target, aimError_), flightSteps_) * forceError_;
    ++frame_;
    // The pull grows evenly: frame 5 of a 20-frame draw shows a quarter of it, and holding keeps
    // the full pull.
    const float share =
        phase_ == Phase::Drawing ? std::min(1.0f, float(frame_) / float(frames_)) : 1.0f;
    const Camera* camera = Camera::main();
    // The draw is worked out on the shared field, then put where this side's screen shows it.
    const Vec2 startWorld = camera ? camera->ScreenToWorldPoint(OwnScreen(touchStart_)) : Vec2{};
    const Vec2 finger = OwnScreen(AutoPlayer::ScreenOf(startWorld + pull.xy() * share));
    if (phase_ == Phase::Drawing) {
        Input::TouchMove(kFinger, finger);
        if (frame_ >= frames_) {
            phase_ = Phase::Holding;
            frame_ = 0;
            frames_ = Random::Range(kHoldFramesLow, kHoldFramesHigh + 1);
        }
        return;
    }
    // With frames_ at 3, two frames hold the full pull and the third releases at that frame's
    // freshly computed point.
    if (frame_ < frames_) {
        Input::TouchMove(kFinger, finger);
        return;
    }
    Lift(finger);
}

}  // namespace kelvo
