// The idle breathing: the torso bobs within 0.2 units of its rest height, both knees stay solved
// so the feet stay planted, the bow and head sway with it, and it stops for the frozen and dead.
// The figure is built from content, the way the game's fighter templates are.
#include <cmath>
#include <string>

#include "FighterRig.h"
#include "combat/BowScript.h"
#include "combat/StickManAnimation.h"

namespace kelvo::test {
namespace {

// Borrowed pointers into the node tree that MakeFigure instantiates. The tests keep them across
// frames and read the transforms afresh after each step.
struct Figure {
    TestFighter* fighter;
    StickManAnimation* animation;
    Node* torso;
    Node* upper;
    Node* lower;
    Node* shaft;
    Node* head;
};

class BreathingTest : public FighterTest {
protected:
    // The template below names its component "TestFighter", so that type has to be registered
    // before MakeFigure parses the JSON. The registered reader hands over to StickMan::ReadFields,
    // so the test type is filled from the same fields as a StickMan.
    void SetUp() override {
        FighterTest::SetUp();
        ComponentRegistry::Register<TestFighter>(
            "TestFighter", [](FieldReader& r, TestFighter& f) { StickMan::ReadFields(r, f); });
    }

    // Hip 2 above the planted foot; a bow pivoting on the torso.
    Figure MakeFigure(float x, DirectionFire dir) {
        const bool left = dir == DirectionFire::Left;
        // L_LegUpper hangs on the torso and L_LegLower on the body. When the torso bobs, the hip
        // moves with it while the lower leg's pivot, the foot, stays where it is; moving
        // L_LegLower under the torso would lift the foot.
        nlohmann::json desc = nlohmann::json::parse(R"({
          "name": "Figure",
          "components": [
            {"type": "TestFighter", "headParent": "Body/Torso/Head", "bow": "Body/Torso/Bow"},
            {"type": "StickManAnimation", "torso": "Body/Torso",
             "L_LegUpper": "Body/Torso/L_LegUpper", "L_LegLower": "Body/L_LegLower",
             "speed": 0.5, "speedAngle": 0.2}
          ],
          "children": [{"name": "Body", "children": [
            {"name": "Torso", "position": [0, 2], "children": [
              {"name": "L_LegUpper"}, {"name": "Head"},
              {"name": "Bow",
               "components": [{"type": "BowScript", "BowShaft": "Body/Torso/Bow/BowShaft",
                               "centre": "Body/Torso/Bow/Centre"}],
               "children": [{"name": "Centre"}, {"name": "BowShaft", "position": [0.5, 0]}]}
            ]},
            {"name": "L_LegLower"}
          ]}]
        })");
        desc["position"] = {x, 0};
        // Facing left is a mirror by negative x scale, so the joint rotations below it are
        // mirrored too.
        desc["scale"] = {left ? -1 : 1, 1};
        // Index 0 relies on TestFighter staying first in the component list above.
        desc["components"][0]["dirFire"] = left ? "Left" : "Right";
        TemplatePtr t = Template::FromJson(desc);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void and this
        // one returns the figure.
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        Node* root = t->Instantiate();
        Figure f{root->GetComponent<TestFighter>(), root->GetComponent<StickManAnimation>(),
                 root->Find("Body/Torso"),          root->Find("Body/Torso/L_LegUpper"),
                 root->Find("Body/L_LegLower"),     root->Find("Body/Torso/Bow/BowShaft"),
                 root->Find("Body/Torso/Head")};
        // The template does not set the bow's link back to its fighter, so it is wired by hand.
        f.fighter->bow->stickMan = f.fighter;
        EXPECT_EQ(f.fighter->stickManAnimation.Get(), f.animation) << "found when created";
        return f;
    }

    // The far end of the thigh in world space: 1.27 below its pivot at the hip. It must coincide
    // with KneeOfLower, which measures 1.27 up from the foot, or the drawn leg has a gap at the
    // knee.
    static Vec2 KneeOfUpper(const Figure& f) {
        return f.upper->transform.TransformPoint({0, -1.27f});
    }
    static Vec2 KneeOfLower(const Figure& f) {
        return f.lower->transform.TransformPoint({0, 1.27f});
    }
};

TEST_F(BreathingTest, LegsBendTheKneeForwardWithSegmentsOfOnePointTwoSeven) {
    // Two equal segments put the knee at half the hip height of 2, so it lies 1 down and
    // sqrt(1.6129 - 1) = 0.783 forward of the hip. That makes kneeAngle about -51.9 degrees.
    const float h = std::sqrt(1.27f * 1.27f - 1);
    const float kneeAngle = std::atan2(-1.0f, h) * Rad2Deg;  // from the hip, hand-worked
    Figure right = MakeFigure(-5, DirectionFire::Right);
    right.animation->OnShooting();
    // A segment points straight down at rotation 0, hence the 90: -51.9 + 90 turns the upper leg
    // by 38.1 degrees, and the lower leg gets the opposite turn. No frame is stepped first, so the
    // pose must be in place when OnShooting returns.
    EXPECT_NEAR(right.upper->transform.localRotation, kneeAngle + 90, 1e-3);
    EXPECT_NEAR(right.lower->transform.localRotation, -kneeAngle - 90, 1e-3);
    EXPECT_NEAR(KneeOfUpper(right).x, -5 + h, 1e-4);
    EXPECT_NEAR(KneeOfUpper(right).y, 1, 1e-4);
    EXPECT_NEAR(Vec2::Distance(KneeOfUpper(right), KneeOfLower(right)), 0, 1e-4);

    // A mirrored fighter facing left bends its knee to the left, and the drawn segments meet.
    Figure left = MakeFigure(5, DirectionFire::Left);
    left.animation->OnShooting();
    EXPECT_NEAR(KneeOfUpper(left).x, 5 - h, 1e-4);
    EXPECT_NEAR(KneeOfUpper(left).y, 1, 1e-4);
    EXPECT_NEAR(Vec2::Distance(KneeOfUpper(left), KneeOfLower(left)), 0, 1e-4);
}

TEST_F(BreathingTest, TorsoBobsWithinItsRangeWhileTheFeetStayPlanted) {
    Figure f = MakeFigure(0, DirectionFire::Right);
    f.animation->OnStart();
    EXPECT_EQ(f.animation->stateStickMan, StateStickMan::Idle);
    const Vec2 foot = f.lower->transform.GetPosition().xy();
    // Both start outside the possible range, so the first frame replaces them.
    float lowest = 10, highest = -10;
    // Two seconds of frames leave time to sink 0.2 at 0.5 units a second, which takes 24 frames,
    // and to climb back.
    for (int i = 0; i < 120; ++i) {
        harness.Step();
        const float y = f.torso->transform.localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        ASSERT_GE(y, 2 - 0.2f - 1e-5f);
        ASSERT_LE(y, 2 + 1e-5f);
        // The lower leg may turn about its pivot but must not move, since that pivot is the foot.
        EXPECT_EQ(f.lower->transform.GetPosition().xy(), foot);
        EXPECT_NEAR(Vec2::Distance(KneeOfUpper(f), KneeOfLower(f)), 0, 1e-4) << "frame " << i;
    }
    EXPECT_NEAR(lowest, 1.8f, 1e-5) << "0.5 units a second reaches the bottom in 0.4 s";
    EXPECT_NEAR(highest, 2, 1e-5);
}

TEST_F(BreathingTest, BowSwaysFromFiftyFiveDegreesAndTheHeadTurnsAtMostTwentyFive) {
    Figure f = MakeFigure(0, DirectionFire::Right);
    f.animation->OnStart();
    harness.Step(15);
    // Sinking for a quarter of a second: the bow angle grows by 0.2 rad/s.
    const float angle = 0.9599311f + 0.2f * 0.25f;
    // 0.9599311 rad is 55 degrees, so the expected angle is 1.0099 rad, about 57.9 degrees. The
    // tolerance is tighter than one frame of sway (0.19 degrees), so a skipped frame would fail.
    EXPECT_NEAR(f.shaft->transform.localRotation, angle * Rad2Deg, 0.05f);
    // The shaft circles the bow's centre at the 0.5 radius given in the template, so its position
    // follows from the same angle: about (0.266, 0.423).
    EXPECT_NEAR(f.shaft->transform.localPosition.x, 0.5f * std::cos(angle), 1e-3);
    EXPECT_NEAR(f.shaft->transform.localPosition.y, 0.5f * std::sin(angle), 1e-3);
    EXPECT_NEAR(f.head->transform.localRotation, -25, 1e-3);
}

TEST_F(BreathingTest, FrozenOrDeadFiguresStopBreathing) {
    Figure f = MakeFigure(0, DirectionFire::Right);
    f.animation->OnStart();
    harness.Step(10);
    f.fighter->isFreeze = true;
    // Read after freezing but before the next step, so it is the height at which the torso must
    // hold.
    const float y = f.torso->transform.localPosition.y;
    harness.Step(10);
    EXPECT_FLOAT_EQ(f.torso->transform.localPosition.y, y);
    f.fighter->isFreeze = false;
    harness.Step(5);
    EXPECT_NE(f.torso->transform.localPosition.y, y);
    f.fighter->isDie = true;
    // Active is called directly, without a hit. It has to bring the torso back to 2 at once,
    // before another frame runs, and the ten frames after it must not start the sway again.
    f.fighter->Active();
    EXPECT_FLOAT_EQ(f.torso->transform.localPosition.y, 2) << "the ragdoll starts from rest";
    harness.Step(10);
    EXPECT_FLOAT_EQ(f.torso->transform.localPosition.y, 2);
}

}  // namespace
}  // namespace kelvo::test
