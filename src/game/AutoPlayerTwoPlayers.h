#pragma once
// AutoPlayerTwoPlayers: the built-in player's two people of a two-player match. Each plays one
// fighter with its own finger (ids 1 and 2) and its own person-sized aiming error, on its own
// half of the screen; their draws overlap, sometimes land in the same frame, and either may let
// go first. Now and then one of them taps the back button halfway through the match.
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class Node;
class StickMan;

class AutoPlayerTwoPlayers {
public:
    /// One frame of a running two-player match: queues both people's touches. Returns the back
    /// button when it is time to leave the match (the caller taps it), else null.
    Node* BeforeFrame(float dt);
    /// A new match has started: fresh hands, and maybe a moment to leave it early.
    void OnMatchStart();
    /// Lifts any finger still down (the match is over or being left).
    void LiftAll();

private:
    enum class Phase { Waiting, Drawing, Holding };
    struct Hand {
        int finger = 1;
        Phase phase = Phase::Waiting;
        float waitLeft = 0.5f;
        int frame = 0;
        int frames = 0;
        Vec2 touchStart;
        Vec2 aimError;
        float forceError = 1;
        int flightSteps = 0;
    };

    static StickMan* ReadyFighter(bool isPlayer1);
    void Start(Hand& hand, StickMan& me, StickMan& target);
    void Continue(Hand& hand, StickMan& me, StickMan& target);
    void Lift(Hand& hand, Vec2 at);

    Hand hands_[2] = {{1}, {2}};
    float played_ = 0;
    /// Seconds into the match at which the back button is tapped; below 0: never.
    float backAt_ = -1;
};

}  // namespace kelvo
