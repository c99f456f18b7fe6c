#include "modes/OnlineDuelManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "combat/Arrow.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "modes/OnlineTexts.h"
#include "platform/Log.h"
#include "platform/NetLink.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/WorkerPool.h"
#include "platform/ui/UiSystem.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

OnlineDuelManager* gManager = nullptr;

uint8_t PhaseOf(Input::EventKind kind) {
    switch (kind) {
        case Input::EventKind::Down:
            return 0;
        case Input::EventKind::Move:
            return 1;
        case Input::EventKind::Up:
            return 3;
        case Input::EventKind::Cancel:
            return 4;
    }
    return 4;
}

Input::EventKind KindOf(uint8_t phase) {
    switch (phase) {
        case 0:
            return Input::EventKind::Down;
        case 1:
        case 2:
            return Input::EventKind::Move;
        case 3:
            return Input::EventKind::Up;
        default:
            return Input::EventKind::Cancel;
    }
}

class Hash {
public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) {
            value ^= b[i];
            value *= 0x100000001B3ull;
        }
    }
    void F(float f) {
        // -0 and +0 are the same place.
        if (f == 0) f = 0;
        Bytes(&f, sizeof f);
    }
    void I(int64_t v) { Bytes(&v, sizeof v); }
    uint64_t value = 0xCBF29CE484222325ull;
};

}  // namespace

OnlineDuelManager* OnlineDuelManager::Get() {
    return gManager;
}

OnlineDuelManager& OnlineDuelManager::Ensure() {
    if (gManager) return *gManager;
    Node* n = Node::Create("OnlineDuel");
    SceneManager::DontDestroyOnLoad(n);
    auto* m = n->AddComponent<OnlineDuelManager>();
    gManager = m;
    m->gameVersion = OnlineGameVersion();
    m->contentHash = OnlineContentHash();
    const std::string name = PlayerPrefs::GetString(SaveKeys::MyName);
    if (!name.empty()) m->ownName = name.substr(0, kOnlineMaxName);
    return *m;
}

void OnlineDuelManager::Awake() {
    if (!gManager) gManager = this;
}

void OnlineDuelManager::OnDestroy() {
    if (gManager == this) gManager = nullptr;
    Engine& engine = Engine::Get();
    if (engine.frameGate == this) engine.frameGate = nullptr;
    if (state_ == State::Playing) Input::SetInterceptor(nullptr);
    if (link_) link_->Close();
}

uint16_t OnlineDuelManager::Port() const {
    return link_ ? link_->Port() : 0;
}

double OnlineDuelManager::RoundTripSeconds() const {
    return link_ ? link_->RoundTripSeconds() : 0;
}

bool OnlineDuelManager::Host(uint16_t port, std::string& error) {
    Cancel();
    message_.clear();
    link_ = NetLink::Host(
        port, [this](const NetEvent& e) { OnNetEvent(e); }, error);
    if (!link_) {
        message_ = error;
        return false;
    }
    local_ = 0;
    TakeOwnGear();
    state_ = State::Hosting;
    Log::Info("online: hosting a duel on port ", link_->Port());
    return true;
}

void OnlineDuelManager::Join(const std::string& host, uint16_t port) {
    Cancel();
    message_.clear();
    local_ = 1;
    TakeOwnGear();
    state_ = State::Joining;
    Log::Info("online: joining ", host, ":", port);
    link_ = NetLink::Join(host, port, [this](const NetEvent& e) { OnNetEvent(e); });
}

void OnlineDuelManager::TakeOwnGear() {
    bows_[local_] = std::max(0, PlayerPrefs::GetInt(SaveKeys::CurBow, 0));
    outfits_[local_] = PlayerPrefs::GetInt(SaveKeys::CurOutfit, -1);
    names_[local_] = ownName;
}

void OnlineDuelManager::Cancel() {
    if (state_ == State::Playing) {
        Leave();
        return;
    }
    if (link_) link_->Close();
    link_.reset();
    state_ = State::Idle;
}

void OnlineDuelManager::SendMessage(const OnlineMessage& m) {
    if (link_) link_->Send(EncodeOnline(m));
}

void OnlineDuelManager::OnNetEvent(const NetEvent& e) {
    switch (e.kind) {
        case NetEvent::Kind::Connected:
            Log::Info("online: connected to ", e.reason);
            if (state_ == State::Joining) {
                OnlineHello hello;
                hello.gameVersion = gameVersion;
                hello.contentHash = contentHash;
                hello.bow = bows_[1];
                hello.outfit = outfits_[1];
                hello.name = ownName;
                SendMessage(hello);
            }
            return;
        case NetEvent::Kind::Message: {
            std::string why;
            std::optional<OnlineMessage> m = DecodeOnline(e.bytes, &why);
            if (!m) {
                Log::Warn("online: dropped a message from the other side: ", why);
                return;
            }
            OnMessage(*m);
            return;
        }
        case NetEvent::Kind::Disconnected:
            if (state_ == State::Playing) {
                EndDuel(OnlineText("opponentLeft"), true);
            } else if (state_ != State::Idle) {
                if (message_.empty()) message_ = OnlineText("opponentLeft");
                link_.reset();
                state_ = State::Idle;
            }
            return;
        case NetEvent::Kind::Failed:
            Log::Warn("online: ", e.reason);
            if (state_ == State::Playing) {
                EndDuel(OnlineText("opponentLeft"), true);
            } else {
                message_ = OnlineText("joinFailed") + ": " + LinkFailureText(e.reason);
                link_.reset();
                state_ = State::Idle;
            }
            return;
    }
}

void OnlineDuelManager::OnMessage(const OnlineMessage& m) {
    if (const auto* hello = std::get_if<OnlineHello>(&m)) return OnHello(*hello);
    if (const auto* welcome = std::get_if<OnlineWelcome>(&m)) return OnWelcome(*welcome);
    if (const auto* refuse = std::get_if<OnlineRefuse>(&m)) {
        message_ = RefuseText(refuse->reason);
        Log::Warn("online: the other side refused the duel: ", message_);
        if (state_ == State::Playing) {
            EndDuel(message_, true);
            return;
        }
        if (link_) link_->Close();
        link_.reset();
        state_ = State::Idle;
        return;
    }
    if (const auto* signal = std::get_if<OnlineSignal>(&m)) return OnSignal(*signal);
    if (state_ == State::Playing && session_) session_->Receive(m);
}

void OnlineDuelManager::OnHello(const OnlineHello& hello) {
    if (state_ != State::Hosting) {
        Log::Warn("online: an introduction out of turn is ignored");
        return;
    }
    std::optional<OnlineRefuse::Reason> refuse;
    if (hello.gameVersion != gameVersion) {
        refuse = OnlineRefuse::Reason::GameVersion;
        Log::Warn("online: the joiner runs version ", hello.gameVersion, ", this side ",
                  gameVersion);
    } else if (hello.contentHash != contentHash) {
        refuse = OnlineRefuse::Reason::Content;
        Log::Warn("online: the joiner's content differs (", hello.contentHash, " against ",
                  contentHash, ")");
    }
    if (refuse) {
        SendMessage(OnlineRefuse{*refuse});
        message_ = RefuseText(*refuse);
        // The refusal leaves before the link closes; the host goes on waiting for another friend.
        return;
    }
    names_[1] = hello.name.empty() ? "Archer" : hello.name;
    bows_[1] = hello.bow;
    outfits_[1] = hello.outfit;
    names_[0] = ownName;
    OnlineWelcome welcome;
    welcome.seed = seedForHost ? *seedForHost : Random::NextBits();
    welcome.bow = bows_[0];
    welcome.outfit = outfits_[0];
    welcome.name = ownName;
    welcome.inputDelay = uint8_t(LockstepSession::DelayForRoundTrip(RoundTripSeconds()));
    SendMessage(welcome);
    StartMatch(welcome.seed, welcome.inputDelay);
}

void OnlineDuelManager::OnWelcome(const OnlineWelcome& welcome) {
    if (state_ != State::Joining) {
        Log::Warn("online: a welcome out of turn is ignored");
        return;
    }
    names_[0] = welcome.name.empty() ? "Archer" : welcome.name;
    bows_[0] = welcome.bow;
    outfits_[0] = welcome.outfit;
    names_[1] = ownName;
    StartMatch(welcome.seed, welcome.inputDelay);
}

void OnlineDuelManager::StartMatch(uint64_t seed, int inputDelay) {
    seed_ = seed;
    state_ = State::Playing;
    message_.clear();
    matchRunning_ = false;
    endFrame_.reset();
    outOfStepShown_ = false;
    replayLocal_ = false;
    replayRemoteAt_.reset();
    restartAt_.reset();
    remotePaused_ = false;
    localUiFingers_.clear();
    session_ = std::make_unique<LockstepSession>(
        local_, inputDelay, [this](const OnlineMessage& m) { SendMessage(m); });
    Log::Info("online: the duel starts (", IsHost() ? "hosting" : "joining", ", seed ", seed,
              ", input delay ", inputDelay, " frames): ", names_[0], " against ", names_[1]);
    // A finger already down stays with the screen it went down on.
    Input::CancelAll();
    Input::SetInterceptor(
        [this](int id, Input::EventKind kind, Vec2 at) { Intercept(id, kind, at); });
    Engine::Get().frameGate = this;
}

void OnlineDuelManager::EndDuel(const std::string& why, bool backToLobby) {
    if (state_ == State::Playing) Log::Info("online: the duel ends: ", why);
    message_ = why;
    Engine& engine = Engine::Get();
    if (engine.frameGate == this) engine.frameGate = nullptr;
    Input::SetInterceptor(nullptr);
    if (link_) link_->Close();
    link_.reset();
    session_.reset();
    state_ = State::Idle;
    matchRunning_ = false;
    remotePaused_ = false;
    if (backToLobby) SceneManager::LoadScene(lobbyScene);
}

void OnlineDuelManager::Leave() {
    if (state_ != State::Playing) {
        Cancel();
        return;
    }
    SendMessage(OnlineSignal{OnlineSignal::Kind::Leave, session_ ? session_->Frame() : 0});
    // The goodbye goes out before the link closes (Close flushes and says goodbye).
    EndDuel("", true);
}

void OnlineDuelManager::AskReplay() {
    if (state_ != State::Playing || !session_ || !endFrame_ || replayLocal_) return;
    if (outOfStepShown_) {
        // Two games that went apart cannot play on together: back to the lobby.
        Leave();
        return;
    }
    replayLocal_ = true;
    // The restart waits well past the frames the other side may be ahead by.
    replayLocalAt_ = session_->Frame() + 60;
    SendMessage(OnlineSignal{OnlineSignal::Kind::Replay, replayLocalAt_});
    if (replayRemoteAt_)
        restartAt_ = std::max(replayLocalAt_, *replayRemoteAt_);
    else
        ShowOverlay(OnlineText("waitingReplay"));
}

void OnlineDuelManager::OnSignal(const OnlineSignal& signal) {
    switch (signal.kind) {
        case OnlineSignal::Kind::Leave:
            if (state_ == State::Playing) EndDuel(OnlineText("opponentLeft"), true);
            return;
        case OnlineSignal::Kind::Replay:
            if (state_ != State::Playing || replayRemoteAt_) return;
            replayRemoteAt_ = signal.frame;
            if (replayLocal_)
                restartAt_ = std::max(replayLocalAt_, signal.frame);
            else
                ShowOverlay(OnlineText("opponentWantsReplay"));
            return;
        case OnlineSignal::Kind::Pause:
            remotePaused_ = true;
            remotePausedFor_ = 0;
            ShowOverlay(OnlineText("opponentPaused"));
            return;
        case OnlineSignal::Kind::Resume:
            remotePaused_ = false;
            ShowOverlay("");
            return;
        case OnlineSignal::Kind::Ping:
            return;
    }
}

void OnlineDuelManager::OnApplicationPause(bool paused) {
    if (state_ != State::Playing) return;
    SendMessage(OnlineSignal{paused ? OnlineSignal::Kind::Pause : OnlineSignal::Kind::Resume,
                             session_ ? session_->Frame() : 0});
}

void OnlineDuelManager::Update() {}

// ---- The frame gate ----

bool OnlineDuelManager::MayRunFrame() {
    static auto lastCheck = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = std::chrono::duration<float>(now - lastCheck).count();
    lastCheck = now;
    // What the link brought reaches the session here, between frames.
    WorkerPool::Get().DrainCompletions();
    if (state_ != State::Playing || !session_) return false;
    if (remotePaused_) {
        remotePausedFor_ += std::min(elapsed, 0.5f);
        if (remotePausedFor_ >= pauseLimitSeconds) {
            SendMessage(OnlineSignal{OnlineSignal::Kind::Leave, session_->Frame()});
            EndDuel(OnlineText("opponentLeft"), true);
            return false;
        }
    }
    if (const auto mismatch = session_->OutOfStep(); mismatch && !outOfStepShown_) {
        outOfStepShown_ = true;
        GameController* gc = GameController::instance;
        UIManager* ui = UIManager::instance;
        // Neither side's score can be trusted: the match ends as a draw on both.
        if (gc && ui && gc->stateGame == StateGame::RunningGame) {
            gc->score2 = gc->score1;
            gc->stateGame = StateGame::EndGame;
            ui->OnEndGamePvP();
        }
        if (ui) ui->WriteOnlineNotice(OnlineText("outOfStep"));
        if (!endFrame_) endFrame_ = mismatch->frame;
    }
    return session_->ReadyToAdvance();
}

void OnlineDuelManager::BeforeFrame() {
    if (!session_) return;
    const uint32_t framesRun = session_->Frame();
    if (afterFrameForTests && framesRun > 0) afterFrameForTests(framesRun - 1);
    if (matchRunning_ && framesRun > 0 && framesRun % LockstepSession::checksumEvery == 0)
        session_->RecordChecksum(framesRun, MatchChecksum());
    CheckMatchEnd(framesRun);
    if (framesRun == 0) {
        // Both copies start from the same seed, the same clock and a freshly built field: the
        // fixed steps fall on the same frames only when the clocks agree.
        Random::Seed(seed_);
        Engine::Get().RestartGameClock();
        SceneManager::LoadScene(matchScene);
    } else if (framesRun == startFrame) {
        BeginOnlineMatch();
    } else if (restartAt_ && framesRun == *restartAt_) {
        RestartMatch();
    }
    if (matchRunning_ && framesRun % 30 == 0) WriteCorner();
    auto touches = session_->Advance();
    for (int side = 0; side < 2; ++side) DeliverSide(side, touches[size_t(side)]);
    if (link_ && framesRun % 30 == 0) {
        const int wanted = LockstepSession::DelayForRoundTrip(link_->RoundTripSeconds());
        if (wanted > session_->InputDelay()) session_->SetInputDelay(wanted);
    }
}

void OnlineDuelManager::CheckMatchEnd(uint32_t framesRun) {
    const GameController* gc = GameController::instance;
    if (!matchRunning_ || !gc || gc->stateGame != StateGame::EndGame) return;
    matchRunning_ = false;
    if (!endFrame_) endFrame_ = framesRun;
    Log::Info("online: the duel is over at frame ", *endFrame_, ": ", gc->score1, " to ",
              gc->score2, ", checksums agreed ", session_->AgreedChecksums(), " times",
              session_->OutOfStep() ? ", the games went out of step" : "");
    if (UIManager* ui = UIManager::instance) {
        ui->ShowOnlineResult(local_, names_[0], names_[1]);
        // A match whose two copies went apart has no winner to name.
        if (session_->OutOfStep()) ui->WriteOnlineNotice(OnlineText("outOfStep"));
    }
}

void OnlineDuelManager::DeliverSide(int side, const std::vector<OnlineTouch>& touches) {
    const float w = float(Input::screenWidth), h = float(Input::screenHeight);
    for (const OnlineTouch& t : touches) {
        // Each player sees their own archer on the left: the joiner's touches come mirrored.
        const float x = side == 1 ? 1.0f - t.x : t.x;
        Input::Deliver(fingerBase + side * fingersPerSide + (t.id % fingersPerSide),
                       KindOf(t.phase), {x * w, t.y * h});
    }
}

void OnlineDuelManager::Intercept(int fingerId, Input::EventKind kind, Vec2 screen) {
    // A cancel of a touch already in the simulation (the window lost the focus) is this side's
    // own finger lifted; the other side's fingers are theirs to lift.
    if (fingerId >= fingerBase && fingerId < fingerBase + 2 * fingersPerSide) {
        if ((fingerId - fingerBase) / fingersPerSide != local_) return;
        fingerId -= fingerBase + local_ * fingersPerSide;
        if (local_ == 1) screen.x = float(Input::screenWidth) - screen.x;
    }
    // The joiner's screen shows the field mirrored: where its finger is on the shared layout.
    const Vec2 layout = local_ == 1 ? Vec2{float(Input::screenWidth) - screen.x, screen.y} : screen;
    if (fingerId >= localUiFingerBase) {
        // Already on the layout (a cancel of a finger on this side's buttons).
        Input::Deliver(fingerId, kind, screen);
        return;
    }
    // A finger that goes down on one of this side's own buttons stays on this side.
    auto ui = std::find(localUiFingers_.begin(), localUiFingers_.end(), fingerId);
    if (kind == Input::EventKind::Down) {
        if (ui != localUiFingers_.end()) localUiFingers_.erase(ui);
        if (UiSystem::Get().Raycast(layout)) {
            localUiFingers_.push_back(fingerId);
            Input::Deliver(localUiFingerBase + fingerId, kind, layout);
            return;
        }
    } else if (ui != localUiFingers_.end()) {
        if (kind == Input::EventKind::Up || kind == Input::EventKind::Cancel) localUiFingers_.erase(ui);
        Input::Deliver(localUiFingerBase + fingerId, kind, layout);
        return;
    }
    if (!session_) return;
    OnlineTouch t;
    t.id = uint8_t(std::clamp(fingerId, 0, fingersPerSide - 1));
    t.phase = PhaseOf(kind);
    t.x = std::clamp(screen.x / float(std::max(1, Input::screenWidth)), 0.0f, 1.0f);
    t.y = std::clamp(screen.y / float(std::max(1, Input::screenHeight)), 0.0f, 1.0f);
    session_->AddLocalTouch(t);
}

void OnlineDuelManager::BeginOnlineMatch() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    UIManager* ui = UIManager::instance;
    if (!gc || !m || !ui) {
        Log::Error("online: the game scene has no match to play; the duel ends");
        SendMessage(OnlineSignal{OnlineSignal::Kind::Leave, 0});
        EndDuel(OnlineText("joinFailed"), true);
        return;
    }
    // What each machine saved for itself must not change the shared field: both play the same
    // layout, the tutorial behind them.
    const bool swappedAtLoad = gc->control == 1;
    gc->control = 0;
    gc->isPlayTutorial = 1;
    m->duelGear.bow[0] = bows_[0];
    m->duelGear.bow[1] = bows_[1];
    m->duelGear.outfit[0] = outfits_[0];
    m->duelGear.outfit[1] = outfits_[1];
    ui->StartOnlineDuel(local_ == 1, swappedAtLoad);
    matchRunning_ = true;
    Log::Info("online: the match begins at frame ", session_->Frame());
}

void OnlineDuelManager::RestartMatch() {
    restartAt_.reset();
    replayLocal_ = false;
    replayRemoteAt_.reset();
    endFrame_.reset();
    ShowOverlay("");
    if (UIManager* ui = UIManager::instance) ui->RestartOnlineDuel();
    matchRunning_ = true;
}

void OnlineDuelManager::WriteCorner() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    const int ms = int(RoundTripSeconds() * 1000.0 + 0.5);
    ui->WriteOnlineCorner(names_[size_t(local_)] + "  vs  " + names_[size_t(1 - local_)] + "    " +
                          Filled(OnlineText("ping"), "{ms}", std::to_string(ms)));
}

void OnlineDuelManager::ShowOverlay(const std::string& text) {
    if (UIManager* ui = UIManager::instance) ui->WriteOnlineOverlay(text);
}

uint64_t OnlineDuelManager::MatchChecksum() {
    Hash h;
    const Engine& engine = Engine::Get();
    for (const StickMan* s : engine.FindAll<StickMan>()) {
        if (!s->node || s->node->IsDestroyRequested()) continue;
        const Vec3 p = s->node->transform.GetPosition();
        h.F(p.x);
        h.F(p.y);
        h.F(s->hp);
        h.I(s->isDie);
    }
    for (const Arrow* a : engine.FindAll<Arrow>()) {
        if (!a->node || a->node->IsDestroyRequested()) continue;
        const Vec3 p = a->node->transform.GetPosition();
        h.F(p.x);
        h.F(p.y);
    }
    if (const GameController* gc = GameController::instance) {
        h.I(gc->score1);
        h.I(gc->score2);
        h.I(gc->headShot1);
        h.I(gc->headShot2);
    }
    return h.value;
}

}  // namespace kelvo
