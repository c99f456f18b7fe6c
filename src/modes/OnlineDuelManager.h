#pragma once
// OnlineDuelManager: a duel between two copies of the game on two computers. It owns the link to
// the other side and the frame-for-frame agreement, and while a match runs it is the engine's
// frame gate: a frame runs only once both sides' touches for it are known, and those touches are
// delivered to both copies alike. The host's archer stands on the left; the joiner sees the same
// field mirrored, so each player plays on the left of their own screen.
//
// It lives on a node that survives scene loads: the lobby scene starts it, the game scene holds
// the match, and leaving (or the other side leaving) goes back to the lobby with a message.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/LockstepSession.h"
#include "modes/OnlineProtocol.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace kelvo {

class NetLink;
struct NetEvent;

class OnlineDuelManager : public Component, public FrameGate {
public:
    enum class State { Idle, Hosting, Joining, Playing };

    /// The manager, or null when no duel was ever opened.
    static OnlineDuelManager* Get();
    /// The manager, made (on a node that survives scene loads) when there is none.
    static OnlineDuelManager& Ensure();

    /// The scene that holds the lobby, and the one the match is played in.
    static constexpr const char* lobbyScene = "LoadingOnlineScene";
    static constexpr const char* matchScene = "game";
    /// Lockstep frames between the seed and the match's start (the game scene settles first).
    static constexpr uint32_t startFrame = 12;
    /// Seconds a paused opponent is waited for before the duel ends.
    static constexpr float pauseLimitSeconds = 60;

    /// Listens on `port`; false with a plain-words `error` when that cannot be done.
    bool Host(uint16_t port, std::string& error);
    /// Calls a host; the outcome comes as a state change and a message.
    void Join(const std::string& host, uint16_t port);
    /// Stops hosting or joining (the lobby's cancel).
    void Cancel();
    /// Leaves a match in progress: the other side is told, this side goes back to the lobby.
    void Leave();
    /// The end panel's replay: the match starts again once both sides pressed it.
    void AskReplay();

    State GetState() const { return state_; }
    bool IsHost() const { return local_ == 0; }
    /// What the lobby shows: the last failure or ending, in plain words (empty: nothing to say).
    const std::string& Message() const { return message_; }
    /// The port being listened on (hosting).
    uint16_t Port() const;
    double RoundTripSeconds() const;
    const std::string& LocalName() const { return names_[size_t(local_)]; }
    const std::string& RemoteName() const { return names_[size_t(1 - local_)]; }
    /// The lockstep frame that runs next, and the session (null outside a match).
    const LockstepSession* Session() const { return session_.get(); }
    /// The frame the last match ended at, if it ended.
    std::optional<uint32_t> EndFrame() const { return endFrame_; }
    bool ReplayAsked() const { return replayLocal_; }
    bool OpponentPaused() const { return remotePaused_; }

    /// The match state both sides compare once a second: fighters' health and positions, the
    /// arrows in flight and the scores.
    static uint64_t MatchChecksum();

    /// The name this side introduces itself with, and the game's version and content hash.
    std::string ownName = "Archer";
    std::string gameVersion;
    uint64_t contentHash = 0;
    /// Seed a host hands out (the host's random source by default).
    std::optional<uint64_t> seedForHost;
    /// Tests: runs right after the frame numbered `frame` was run (e.g. to nudge an arrow).
    std::function<void(uint32_t frame)> afterFrameForTests;

    // FrameGate
    bool MayRunFrame() override;
    void BeforeFrame() override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

    /// Distinct finger ids for the touches of each side in the simulation, and for this side's
    /// touches on its own buttons (never sent).
    static constexpr int fingerBase = 100;
    static constexpr int fingersPerSide = 16;
    static constexpr int localUiFingerBase = 200;

private:
    void TakeOwnGear();
    void OnNetEvent(const NetEvent& e);
    void OnMessage(const OnlineMessage& m);
    void OnHello(const OnlineHello& hello);
    void OnWelcome(const OnlineWelcome& welcome);
    void OnSignal(const OnlineSignal& signal);
    void SendMessage(const OnlineMessage& m);
    void StartMatch(uint64_t seed, int inputDelay);
    /// Ends the duel: link closed, gate and interceptor removed; back to the lobby with `why`.
    void EndDuel(const std::string& why, bool backToLobby);
    void Intercept(int fingerId, Input::EventKind kind, Vec2 screen);
    void DeliverSide(int side, const std::vector<OnlineTouch>& touches);
    void BeginOnlineMatch();
    void CheckMatchEnd(uint32_t framesRun);
    void RestartMatch();
    void ShowOverlay(const std::string& text);
    /// Both names and the round trip, in the HUD's corner.
    void WriteCorner();

    State state_ = State::Idle;
    int local_ = 0;
    std::unique_ptr<NetLink> link_;
    std::unique_ptr<LockstepSession> session_;
    std::string message_;
    std::string names_[2] = {"Archer", "Archer"};
    int bows_[2] = {0, 0};
    int outfits_[2] = {-1, -1};
    uint64_t seed_ = 0;
    bool matchRunning_ = false;
    std::optional<uint32_t> endFrame_;
    bool outOfStepShown_ = false;
    bool replayLocal_ = false;
    std::optional<uint32_t> replayRemoteAt_;
    uint32_t replayLocalAt_ = 0;
    std::optional<uint32_t> restartAt_;
    bool remotePaused_ = false;
    float remotePausedFor_ = 0;
    /// This side's fingers that went down on its own buttons.
    std::vector<int> localUiFingers_;
};

}  // namespace kelvo
