// Tweens: timing against the game and real clocks, eases, loops, callbacks, killing, target
// lifetime, jumps, rotations past a full turn, colours, punches, shakes and sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

using namespace kelvo;

namespace {

// Being both a Component and a ColorTarget, it can be tweened as a colour and also be watched for
// its destruction.
struct Tint : Component, ColorTarget {
    Color color{1, 0, 0, 1};
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// A colour target that is not an Object: a tween could never tell when it is gone.
struct LooseTint : ColorTarget {
    Color color;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Makes its tween from Start, which runs in the middle of a frame, so that a test can see whether
// that same frame already counts.
struct TweenOnStart : Component {
    void Start() override { Tweens::LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear); }
};

// Reads the local position, so tests that put a node under a parent need to keep that in mind.
float X(Node* n) {
    return n->transform.localPosition.x;
}

// For values part way through a tween, where rounding is expected. End values are compared with
// EXPECT_EQ instead.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Tween, LinearTweenIsHalfwayAtHalfTimeAndEndsExactlyOnItsEnd) {
    Harness h;
    Node* n = Node::Create("mover");
    n->transform.localPosition = {1, 1, 0};
    bool done = false;
    TweenHandle t =
        Tweens::Move(n, {5, -3, 2}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // A default step is 1/60 s, so 15 of them make 0.25 s, half of the tween. From (1, 1, 0) to
    // (5, -3, 2) the halfway point is (3, -1, 1).
    h.Step(15);
    ExpectNear(n->transform.GetPosition(), {3, -1, 1});
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(done);
    h.Step(15);
    // Exact equality is intended: the last frame has to put the node on the given end, not on a
    // sum of small steps.
    EXPECT_EQ(n->transform.GetPosition(), Vec3(5, -3, 2));
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InQuad).Kill();  // a finished tween's handle is harmless
}

TEST(Tween, TweenMadeDuringAFrameCountsFromTheNextFrame) {
    Harness h;
    Node* n = Node::Create("mover");
    n->AddComponent<TweenOnStart>();
    // Start makes the tween during this step, which must not move the node. If it counted, the
    // next 15 frames would end at 16/30, about 0.533, and not at 0.5.
    h.Step();
    EXPECT_EQ(X(n), 0.0f);
    h.Step(15);
    EXPECT_NEAR(X(n), 0.5f, 1e-4f);
}

TEST(Tween, LoopsCarryTheLeftoverOfEachFrameIntoTheNextRound) {
    Harness h;
    Node* n = Node::Create("mover");
    int rounds = 0;
    // The callback runs at the end of each round, the last one included, hence the 3 expected
    // below.
    Tweens::LocalMoveX(n, 1, 0.05f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
        ++rounds;
    });
    // 0.03 s frames against 0.05 s rounds: every frame but the last crosses into a round part way.
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        h.Step(1, 0.03f);
        seen.push_back(X(n));
    }
    // Total times are 0.03, 0.06, 0.09, 0.12 and 0.15 s. Taking whole rounds of 0.05 s away leaves
    // 0.03, 0.01, 0.04 and 0.02 s, which is 0.6, 0.2, 0.8 and 0.4 of a round; the fifth frame ends
    // the third round at 1.
    const std::vector<float> expected = {0.6f, 0.2f, 0.8f, 0.4f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(X(n), 1.0f);
    EXPECT_EQ(rounds, 3);

    // The part of a frame after a delay ends already counts as play.
    Node* late = Node::Create("late");
    // After two frames 0.06 s have passed. The delay takes 0.04 s of them and the remaining 0.02 s
    // are 0.4 of the duration.
    Tweens::LocalMoveX(late, 1, 0.05f).SetEase(Ease::Linear).SetDelay(0.04f);
    h.Step(1, 0.03f);
    EXPECT_EQ(X(late), 0.0f);
    h.Step(1, 0.03f);
    EXPECT_NEAR(X(late), 0.4f, 1e-4f);
}

TEST(Tween, YoyoLoopGoesOutAndReturnsExactlyToTheStart) {
    Harness h;
    Node* n = Node::Create("swing");
    n->transform.localPosition = {2, 0, 0};
    // Each direction is one loop of 0.5 s, so the whole swing takes 1 s. At 0.25 s and again at
    // 0.75 s the node is at 2 + 8 / 2 = 6.
    TweenHandle t =
        Tweens::LocalMoveX(n, 10, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    h.Step(15);
    EXPECT_NEAR(X(n), 6, 1e-3f);
    h.Step(30);
    EXPECT_NEAR(X(n), 6, 1e-3f) << "on the way back";
    h.Step(15);
    // With an even number of yoyo loops the exact resting value is the start, 2, and not the end
    // value 10.
    EXPECT_EQ(X(n), 2.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, IncrementalLoopsCarryOnFromWhereTheLastRoundEnded) {
    Harness h;
    Node* n = Node::Create("spinner");
    // A loop count of -1 has no end. After 1 s four rounds of 90 degrees have added up to 360, and
    // the next half second adds two more for 540.
    TweenHandle spin =
        Tweens::LocalRotate(n, 90, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    h.Step(60);
    EXPECT_NEAR(n->transform.localRotation, 360, 1e-2f);
    h.Step(30);
    EXPECT_NEAR(n->transform.localRotation, 540, 1e-2f);
    EXPECT_TRUE(spin.IsActive());
}

TEST(Tween, RealTimeTweensRunAtTimeScaleZeroAndGameTimeTweensWait) {
    Harness h;
    Node* game = Node::Create("game");
    Node* real = Node::Create("real");
    Time::timeScale = 0;
    TweenHandle g = Tweens::LocalMoveX(game, 1, 0.5f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on the real clock; without it the tween follows
    // Time::timeScale.
    TweenHandle r = Tweens::LocalMoveX(real, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    h.Step(15);
    EXPECT_EQ(X(game), 0.0f);
    EXPECT_NEAR(X(real), 0.5f, 1e-4f);
    // Ten seconds of real time pass, yet the game tween has not used up any of its 0.5 s, so it
    // still needs the full 30 frames once the scale is 1 again.
    h.Step(600);
    EXPECT_EQ(X(game), 0.0f);
    EXPECT_TRUE(g.IsActive());
    EXPECT_EQ(X(real), 1.0f);
    EXPECT_FALSE(r.IsActive());
    Time::timeScale = 1;
    h.Step(30);
    EXPECT_EQ(X(game), 1.0f);
}

TEST(Tween, DelayedCallsFollowGameTimeOrRealTime) {
    Harness h;
    int game = 0, real = 0, owned = 0;
    // The flag after the callback picks the clock: false for game time, true for real time. An
    // optional owner ties the call to the life of a node.
    Tweens::DelayedCall(
        0.5f, [&] { ++game; }, false);
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    Node* owner = Node::Create("owner");
    Tweens::DelayedCall(
        0.5f, [&] { ++owned; }, true, owner);
    Time::timeScale = 0;
    // 29 frames stop just short of 0.5 s, which leaves time to destroy the owner before the frame
    // in which both real-time calls would be due.
    h.Step(29);
    EXPECT_EQ(real, 0);
    Destroy(owner);
    h.Step(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(owned, 0) << "its owner went first";
    h.Step(120);
    EXPECT_EQ(game, 0);
    Time::timeScale = 1;
    h.Step(30);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    // The cancelled call must not stay behind in the system, so the count covers it as well as the
    // two that ran.
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST(Tween, KillingATargetStopsItsTweensWithoutCompletionCallbacks) {
    Harness h;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Node* c = Node::Create("c");
    int completions = 0, kills = 0;
    bool otherDone = false, finishedDone = false;
    // Only this tween has an OnKill callback, which is why kills ends at 1 although three tweens
    // are killed.
    Tweens::LocalMove(a, {4, 0, 0}, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Tweens::Scale(a, 2.0f, 1).OnComplete([&] { ++completions; });
    Tweens::DelayedCall(
        0.5f, [&] { ++completions; }, false, a);
    Tweens::LocalMove(b, {1, 1, 0}, 0.5f).OnComplete([&] { otherDone = true; });
    Tweens::LocalMove(c, {0, 3, 0}, 1).OnComplete([&] { finishedDone = true; });
    h.Step(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    Vec3 frozen = a->transform.localPosition;
    // The three are the move, the scale and the delayed call that names a as its owner. The node
    // stays where the last frame left it.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // With true the tween is completed instead of dropped: the target goes to its end and
    // OnComplete runs.
    EXPECT_EQ(Tweens::Kill(c, true), 1);
    EXPECT_EQ(c->transform.localPosition, Vec3(0, 3, 0)) << "complete puts it on its end";
    EXPECT_TRUE(finishedDone);
    h.Step(60);
    EXPECT_EQ(a->transform.localPosition, frozen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(otherDone) << "another target's tween plays on";
}

TEST(Tween, DestroyedTargetsStopTheirTweensSilently) {
    Harness h;
    Node* mover = Node::Create("mover");
    Node* holder = Node::Create("holder");
    auto* tint = holder->AddComponent<Tint>();
    float level = 0;
    int callbacks = 0;
    // One counter serves both OnComplete and OnKill, because the loss of a target must trigger
    // neither. Kill differs here: it does run OnKill.
    auto count = [&] { ++callbacks; };
    Tweens::Move(mover, {5, 0, 0}, 1).OnComplete(count).OnKill(count);
    Tweens::Fade(tint, 0, 1).OnComplete(count).OnKill(count);
    // This tween only sees two functions, so the last argument is what links it to tint. When tint
    // is gone, level must stop changing.
    Tweens::To([&] { return level; }, [&](float v) { level = v; }, 1, 1, tint)
        .OnComplete(count)
        .OnKill(count);
    h.Step(10);
    EXPECT_GT(level, 0.0f);
    Destroy(mover);
    // Only the component is destroyed and its node lives on, so the tween has to watch the
    // component itself.
    Destroy(tint);
    float frozen = level;
    h.Step(90);
    EXPECT_EQ(level, frozen);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST(Tween, RotationRunsPastAFullTurn) {
    Harness h;
    Node* wheel = Node::Create("wheel");
    // A quarter of the time gives 180 and three quarters 540 degrees. The angle is carried on as a
    // plain number; wrapping it to one turn would make 720 the same as 0 and the wheel would stand
    // still.
    Tweens::Rotate(wheel, 720, 1).SetEase(Ease::Linear);
    h.Step(15);
    EXPECT_NEAR(wheel->transform.GetRotation(), 180, 1e-2f);
    h.Step(30);
    EXPECT_NEAR(wheel->transform.GetRotation(), 540, 1e-2f);
    h.Step(15);
    EXPECT_EQ(wheel->transform.GetRotation(), 720.0f);

    // A body that turns once backwards under a turned parent, as a boss does when it jumps in.
    Node* parent = Node::Create("boss");
    parent->transform.localRotation = 30;
    Node* body = Node::Create("body", parent);
    Tweens::LocalRotate(body, -360, 0.5f).SetEase(Ease::Linear);
    h.Step(15);
    EXPECT_NEAR(body->transform.localRotation, -180, 1e-2f);
    h.Step(15);
    EXPECT_EQ(body->transform.localRotation, -360.0f);
    // The world angle is the parent's 30 plus the local -360, again without wrapping.
    EXPECT_EQ(body->transform.GetRotation(), -330.0f);
}

TEST(Tween, JumpRisesToItsHeightAndLandsOnItsEnd) {
    Harness h;
    Node* n = Node::Create("jumper");
    n->transform.localPosition = {0, 1, 0};
    // The numbers after the end point are height 2, one jump and a duration of 1 s. At half time x
    // is 3 and y is the base line of 1 plus 2.
    Tweens::Jump(n, {6, 1, 0}, 2, 1, 1).SetEase(Ease::Linear);
    float highest = -1e9f;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        // Sampled each frame, so a path that rises above its height before the middle would be
        // caught.
        highest = std::max(highest, n->transform.GetPosition().y);
    }
    ExpectNear(n->transform.GetPosition(), {3, 3, 0}, 1e-3f);
    EXPECT_NEAR(highest, 3, 1e-3f);
    h.Step(30);
    EXPECT_EQ(n->transform.GetPosition(), Vec3(6, 1, 0));

    // Two hops: the figure touches the line between them.
    Node* hopper = Node::Create("hopper");
    // Two hops share the one second and the distance of 4. At a quarter the node is at the top of
    // the first hop, x = 1 and y = 1; at half time it is down again at x = 2.
    Tweens::LocalJump(hopper, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    h.Step(15);
    ExpectNear(hopper->transform.localPosition, {1, 1, 0}, 1e-3f);
    h.Step(15);
    ExpectNear(hopper->transform.localPosition, {2, 0, 0}, 1e-3f);
    h.Step(30);
    EXPECT_EQ(hopper->transform.localPosition, Vec3(4, 0, 0));
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    struct Case {
        Ease ease;
        float half;
    };
    // Each In and Out pair adds up to 1 at the midpoint, such as 0.25 and 0.75 for Quad, and every
    // InOut row is 0.5. Back and Elastic leave the range 0 to 1, so code that uses an ease must
    // not assume values inside it.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    // Works as long as InOutBounce is the last enumerator and the values run from 0 without gaps.
    // A new ease added after it needs this line changed.
    ASSERT_EQ(cases.size(), size_t(Ease::InOutBounce) + 1) << "every ease has a row";
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1), 1, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, -3), 0, 1e-6f) << "progress is clamped";
    }
}

TEST(Tween, EasedTweenStillEndsExactlyOnItsEnd) {
    Harness h;
    Node* n = Node::Create("bouncer");
    // Both tweens last 24 frames and 30 are run. An ease may miss 1 by a rounding error at its
    // end, so the exact comparison demands that the end value itself is written.
    Tweens::LocalMoveY(n, 0.3f, 0.4f).SetEase(Ease::OutBounce);
    Tweens::Scale(n, 1.7f, 0.4f).SetEase(Ease::OutElastic);
    h.Step(30);
    EXPECT_EQ(n->transform.localPosition.y, 0.3f);
    EXPECT_EQ(n->transform.localScale, Vec3(1.7f, 1.7f, 1.7f));
}

TEST(Tween, FromStartsAtOnceAtTheGivenValueAndRelativeAddsToTheStart) {
    Harness h;
    Node* panel = Node::Create("panel");
    // From swaps the roles: the given 0 becomes the start and the scale the node has now, 1,
    // becomes the end. Half of the 12 frames gives 0.5.
    Tweens::Scale(panel, 0.0f, 0.2f).From().SetEase(Ease::Linear);
    EXPECT_EQ(panel->transform.localScale, Vec3(0, 0, 0)) << "before the first frame is drawn";
    h.Step(6);
    ExpectNear(panel->transform.localScale, {0.5f, 0.5f, 0.5f});
    h.Step(6);
    EXPECT_EQ(panel->transform.localScale, Vec3(1, 1, 1));

    // Relative with a delay: the start is read when the delay ends, wherever the node is then.
    Node* label = Node::Create("label");
    Tweens::LocalMoveX(label, 3, 0.25f).SetRelative().SetDelay(0.25f).SetEase(Ease::Linear);
    h.Step(10);
    // Moved at frame 10, before the 15 frames of delay are over. The tween must start from this 10
    // and end at 10 + 3 = 13.
    label->transform.localPosition.x = 10;
    h.Step(5);
    EXPECT_EQ(X(label), 10.0f);
    h.Step(15);
    EXPECT_EQ(X(label), 13.0f);
}

TEST(Tween, ColourAndFadeDriveAColourTarget) {
    Harness h;
    Node* n = Node::Create("image");
    auto* tint = n->AddComponent<Tint>();
    Tweens::Color(tint, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    h.Step(15);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.b, 0.5f, 1e-4f);
    h.Step(15);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 1));
    Tweens::Fade(tint, 0.25f, 0.5f).SetEase(Ease::Linear);
    // The fade starts from the colour the first tween left, so its end shows that only alpha was
    // changed.
    h.Step(30);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 0.25f)) << "fading leaves the colour alone";
    EXPECT_TRUE(!Tweens::IsTweening(tint));

    LooseTint loose;
    Log::StartCapture();
    // The target is refused at once: the handle is not active and a message goes to the log.
    TweenHandle none = Tweens::Color(&loose, Color::Black(), 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(Log::StopCapture().empty());
}

TEST(Tween, CallbacksRunInOrderAndMayKillTweensFromInside) {
    Harness h;
    Node* n = Node::Create("n");
    std::vector<std::string> log;
    Node* other = Node::Create("other");
    bool otherCompleted = false;
    Tweens::LocalMoveX(other, 5, 1).OnComplete([&] { otherCompleted = true; });
    Tweens::LocalMoveX(n, 1, 0.1f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnStepComplete([&] { log.push_back("round"); })
        .OnComplete([&] {
            log.push_back("complete");
            // KillAll runs inside the callback of a tween that is just completing. It ends the
            // other tween without its OnComplete, and this tween's own OnKill is still logged only
            // once, after "complete".
            Tweens::KillAll();
            // Made after KillAll but in the same callback, so it has to survive the clearing and
            // log "later".
            Tweens::DelayedCall(
                0.1f, [&] { log.push_back("later"); }, false);
        })
        .OnKill([&] { log.push_back("kill"); });
    h.Step(30);
    const std::vector<std::string> expected = {"start",    "round", "round",
                                               "complete", "kill",  "later"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(otherCompleted);

    int updates = 0, kills = 0;
    // Declared before the tween is made, so that the callback can capture it; it is assigned
    // before the first step runs that callback.
    TweenHandle self;
    self = Tweens::LocalMoveY(n, 9, 1)
               .OnUpdate([&] {
                   // Kills the tween from its own third update. No further update may follow, and
                   // OnKill still runs once.
                   if (++updates == 3) self.Kill();
               })
               .OnKill([&] { ++kills; });
    h.Step(30);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());

    // Completing its own target's tweens from inside its update finishes it once.
    int completions = 0;
    // Kill with true completes the tween while its own update is still on the stack. The count of
    // 1 shows that the update does not complete it again on return.
    Tweens::LocalMoveY(other, 4, 1).OnUpdate([&] { Tweens::Kill(other, true); }).OnComplete([&] {
        ++completions;
    });
    h.Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other->transform.localPosition.y, 4.0f);
}

TEST(Tween, PausedTweensHoldAndPlayOn) {
    Harness h;
    Node* n = Node::Create("n");
    TweenHandle t = Tweens::LocalMoveX(n, 1, 0.5f).SetEase(Ease::Linear);
    h.Step(15);
    t.Pause();
    // A paused tween is still active, so code waiting for one to end should not mistake a pause
    // for the end.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    h.Step(60);
    EXPECT_NEAR(X(n), 0.5f, 1e-4f);
    t.Play();
    // The 60 paused frames do not count: 15 frames before and 15 after make up the 0.5 s.
    h.Step(15);
    EXPECT_EQ(X(n), 1.0f);
}

TEST(Tween, PunchAndShakeSwingAwayAndSettleBack) {
    // 7 is the random seed; the second harness below uses it again to repeat the shake.
    Harness h(7);
    Node* button = Node::Create("button");
    Tweens::PunchScale(button, {0.3f, 0.3f, 0}, 0.3f);
    Node* stiff = Node::Create("stiff");
    // The final 0 is the elasticity. With it the scale only swings up from 1 and back, as
    // stiffLowest checks.
    Tweens::PunchScale(stiff, {0.3f, 0.3f, 0}, 0.3f, 10, 0);
    float stiffLowest = 1;
    Node* camera = Node::Create("camera");
    camera->transform.localPosition = {0, 0, -10};
    Tweens::ShakePosition(camera, 0.5f, {0.4f, 0.2f});
    float widest = 0, farthest = 0;
    std::vector<Vec3> path;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        widest = std::max(widest, std::abs(button->transform.localScale.x - 1));
        stiffLowest = std::min(stiffLowest, stiff->transform.localScale.x);
        Vec3 p = camera->transform.localPosition;
        // Each axis is divided by its own strength, 0.4 and 0.2, so one limit of 1 fits both.
        farthest = std::max({farthest, std::abs(p.x) / 0.4f, std::abs(p.y) / 0.2f});
        path.push_back(p);
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LE(widest, 0.3f + 1e-4f);
    EXPECT_EQ(stiffLowest, 1.0f) << "without elasticity it never swings back past the start";
    EXPECT_GT(farthest, 0.2f);
    EXPECT_LE(farthest, 1.0f + 1e-4f);
    EXPECT_EQ(button->transform.localScale, Vec3(1, 1, 1));
    EXPECT_EQ(camera->transform.localPosition, Vec3(0, 0, -10));

    // The same seed shakes the same way.
    Harness again(7);
    Node* second = Node::Create("camera");
    second->transform.localPosition = {0, 0, -10};
    Tweens::ShakePosition(second, 0.5f, {0.4f, 0.2f});
    for (int i = 0; i < 30; ++i) {
        again.Step();
        // Compared exactly, frame by frame. The first run also had two punches going, so this
        // holds only if they take no numbers from the random stream the shake uses.
        EXPECT_EQ(second->transform.localPosition, path[size_t(i)]) << "frame " << i;
    }
}

TEST(Tween, SequencePlaysAppendedJoinedAndTimedPartsInOrder) {
    Harness h;
    Node* n = Node::Create("n");
    std::vector<std::string> log;
    // The move and the joined scale fill 0 to 0.5 s, the interval lasts until 0.75 s where the
    // callback sits, and the second move runs from 0.75 to 1.25 s. Join therefore adds nothing to
    // the duration.
    TweenHandle seq =
        Tweens::Sequence()
            .Append(Tweens::LocalMoveX(n, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
                log.push_back("first");
            }))
            .Join(Tweens::Scale(n, 2.0f, 0.5f).SetEase(Ease::Linear))
            .AppendInterval(0.25f)
            .AppendCallback([&] { log.push_back("callback"); })
            .Append(Tweens::LocalMoveX(n, 3, 0.5f).SetEase(Ease::Linear))
            .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    h.Step(15);
    EXPECT_NEAR(X(n), 0.5f, 1e-4f);
    EXPECT_NEAR(n->transform.localScale.x, 1.5f, 1e-4f);
    // 40 frames are about 0.67 s, inside the interval; the 5 frames after that reach 0.75 s and
    // the callback.
    h.Step(25);
    EXPECT_EQ(X(n), 1.0f) << "holding through the interval";
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    h.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "callback"}));
    // At 1 s the second move is 0.25 s into its 0.5 s, halfway from 1 to 3.
    h.Step(15);
    EXPECT_NEAR(X(n), 2, 1e-3f) << "the second move starts from where the first ended";
    h.Step(15);
    EXPECT_EQ(X(n), 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "callback", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Tween, LoopingSequenceRewindsItsPartsEachRound) {
    Harness h;
    Node* n = Node::Create("n");
    int calls = 0;
    TweenHandle seq = Tweens::Sequence()
                          .Append(Tweens::LocalMoveX(n, 1, 0.5f).SetEase(Ease::Linear))
                          .Append(Tweens::LocalMoveX(n, 2, 0.5f).SetEase(Ease::Linear))
                          .Join(Tweens::Scale(n, 2.0f, 0.5f).SetEase(Ease::Linear))
                          .InsertCallback(0, [&] { ++calls; })
                          .SetLoops(2);
    // A round lasts 1 s, so 75 frames are 0.25 s into the second one. The first move is at its
    // half again, and the scale, which belongs to the second half of a round, must have been put
    // back to 1.
    h.Step(75);
    EXPECT_NEAR(X(n), 0.5f, 1e-3f) << "the second round starts over from the first part";
    EXPECT_EQ(n->transform.localScale, Vec3(1, 1, 1))
        << "parts still ahead are back at their start";
    // A callback at time 0 runs once in each round, the rewound one included.
    EXPECT_EQ(calls, 2);
    h.Step(45);
    EXPECT_EQ(X(n), 2.0f);
    EXPECT_EQ(n->transform.localScale, Vec3(2, 2, 2));
    EXPECT_FALSE(seq.IsActive());

    // Killing a node that a sequence moves stops the whole sequence.
    Node* m = Node::Create("m");
    TweenHandle other = Tweens::Sequence().Append(Tweens::LocalMoveX(m, 1, 0.5f)).AppendInterval(1);
    EXPECT_TRUE(Tweens::IsTweening(m));
    // The sequence counts as one tween, found through the node its part moves.
    EXPECT_EQ(Tweens::Kill(m), 1);
    EXPECT_FALSE(other.IsActive());
}

TEST(Tween, EngineResetForgetsEveryTween) {
    // Declared outside the block, so a call that wrongly survived would write to a live variable
    // and be seen.
    bool fired = false;
    {
        Harness h;
        Tweens::DelayedCall(
            0.1f, [&] { fired = true; }, true);
        EXPECT_EQ(TweenSystem::Get().ActiveCount(), 1u);
    }
    // TweenSystem is reached through a static Get() and outlives the first harness, so pending
    // tweens have to be cleared between the two. Stepping 0.5 s then gives the 0.1 s call ample
    // time to show up if it was kept.
    Harness h;
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
    h.Step(30);
    EXPECT_FALSE(fired);
}
