#pragma once
// AutoPlayerOnline: the built-in player of `--autoplay=online`. It opens the lobby, hosts or
// joins as the command line says, and plays its own archer of the duel through touches, the way
// a person at that screen would: its own archer stands on the left of its screen, so the
// joiner's fingers land mirrored. When the match is over it reads the end panel and goes home.
//
// Its draws come from a random stream of its own: the other copy of the game draws nothing of
// it, and the game's own sequence must stay the same on both sides.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace kelvo {

class Node;
class StickMan;

class AutoPlayerOnline {
public:
    struct Plan {
        /// Host on `port` (true) or join `address`:`port`.
        bool host = true;
        std::string address = "127.0.0.1";
        uint16_t port = 0;
    };
    AutoPlayerOnline(Plan plan, uint64_t seed);

    /// One frame of the player: queues this frame's touches. Call before each engine frame.
    void BeforeFrame();
    /// The player is done: a duel was played to its end (or broke off) and it is back in the
    /// lobby, or it gave up waiting.
    bool Finished() const { return finished_; }
    /// 0 after a duel played to its end panel, 3 when it broke off, 4 when nobody came.
    int ExitStatus() const { return exitStatus_; }

    /// Real seconds the lobby waits for a duel to begin before giving up.
    static constexpr double kPatienceSeconds = 40;

private:
    enum class Phase { Waiting, Drawing, Holding };
    void Lobby();
    void Play();
    void EndPanel();
    void Start(StickMan& me, StickMan& target);
    void Continue(StickMan& me, StickMan& target);
    void Lift(Vec2 at);
    /// Taps a shown button through the touch input (down now, up next frame).
    bool Tap(Node* button);
    /// A point of the shared field as this side's screen shows it.
    Vec2 OwnScreen(Vec2 simulationScreen) const;

    Plan plan_;
    Random::State stream_;
    bool finished_ = false;
    int exitStatus_ = 3;
    bool asked_ = false;
    int tries_ = 0;
    static constexpr int kTries = 3;
    bool sawMatch_ = false;
    bool sawEnd_ = false;
    int side_ = 0;
    std::optional<std::chrono::steady_clock::time_point> waitingSince_;
    float endSeconds_ = 0;
    float readFor_ = 1.2f;
    bool tapUp_ = false;
    Vec2 tapAt_;
    static constexpr int kFinger = 1;
    static constexpr int kTapFinger = 5;

    Phase phase_ = Phase::Waiting;
    float waitLeft_ = 1;
    int frame_ = 0, frames_ = 0;
    Vec2 touchStart_;
    Vec2 aimError_;
    float forceError_ = 1;
    int flightSteps_ = 0;
};

}  // namespace kelvo
