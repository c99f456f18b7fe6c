// Touch input: injected touches go through the same phases as real ones.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Harness.h"

using namespace kelvo;

namespace {
// Scripts touches through the harness and checks what a component polling in Update sees on each
// frame. PhaseLog records the phase and position of touch 0 once per frame and adds nothing when
// there is no such touch, so its two vectors share an index and their length counts the frames the
// touch was seen.
struct PhaseLog : Component {
    std::vector<TouchPhase> phases;
    std::vector<Vec2> positions;
    void Update() override {
        if (const Touch* t = Input::FindTouch(0)) {
            phases.push_back(t->phase);
            positions.push_back(t->position);
        }
    }
};
}  // namespace

TEST(Input, InjectedTouchGoesThroughThePhasesInOrder) {
    Harness h;
    auto* log = Node::Create("log")->AddComponent<PhaseLog>();
    h.Step();
    h.TouchDown({100, 100});
    h.Step();
    h.Step();  // held still
    h.TouchMove({120, 90});
    h.TouchMove({140, 80});  // two moves in one frame fold into one
    h.Step();
    h.TouchUp({140, 80});
    // The first of these frames delivers Ended and the second finds no touch, so the log stops at
    // four entries.
    h.Step(2);
    std::vector<TouchPhase> want = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                    TouchPhase::Ended};
    EXPECT_EQ(log->phases, want);
    EXPECT_EQ(log->positions[2], Vec2(140, 80));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, PressAndReleaseInOneFrameAreBothSeen) {
    Harness h;
    auto* log = Node::Create("log")->AddComponent<PhaseLog>();
    h.Step();
    h.TouchDown({10, 10});
    h.TouchUp({10, 10});
    // Update logs at most one phase a frame, so a press and release queued together must be spread
    // over two of these three frames.
    h.Step(3);
    std::vector<TouchPhase> want = {TouchPhase::Began, TouchPhase::Ended};
    EXPECT_EQ(log->phases, want);
}

TEST(Input, PrimaryPointerFollowsTouchZero) {
    Harness h;
    h.TouchDown({5, 6});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::MousePosition(), Vec2(5, 6));
    h.TouchDown({50, 60}, 3);  // a second finger does not steal the pointer
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::TouchCount(), 2);
    h.TouchUp({5, 6});
    // Finger 3 is still down here: the button follows touch 0 alone.
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
}
