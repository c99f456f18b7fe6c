// The scenery's pieces: a firework that plays when shown and again at its interval, and the
// animation hooks (effects replayed, the present opened then idling open).
#include <gtest/gtest.h>

#include "game/EventAnimation.h"
#include "game/FireWorkController.h"
#include "game/GameScene.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/render/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"

namespace kelvo::test {
namespace {

// Drives two components on bare nodes by stepping a harness. FireWorkController starts its
// particle system on activation and on a timer, and counts the starts in PlayedCount;
// EventAnimation turns hook calls into skeleton animations and particle effects. The firework's
// fields have to be set before its node is shown, because activation already acts on them.
TEST(SceneryTest, AFireworkPlaysWhenShownAndAtItsInterval) {
    Harness h(1);
    Log::StartCapture();
    struct Case {
        bool playOnShow;
        float interval;
        int afterFiveSeconds;
    };
    // In five seconds an interval of 2 fires at 2 and 4, which with the play on showing makes 3,
    // and without it 2. An interval of 0 means no repeats, leaving the 1.
    for (const Case& c : {Case{true, 2, 3}, Case{false, 2, 2}, Case{true, 0, 1}}) {
        Node* n = Node::Create("firework");
        n->SetActive(false);
        auto* sparks = n->AddComponent<ParticleSystem>();
        // With its own start switched off, the particle system can only be playing because the
        // controller played it.
        sparks->playOnAwake = false;
        auto* fw = n->AddComponent<FireWorkController>();
        fw->firework = sparks;
        fw->playOnShow = c.playOnShow;
        fw->interval = c.interval;
        n->SetActive(true);
        EXPECT_EQ(fw->PlayedCount(), c.playOnShow ? 1 : 0);
        EXPECT_EQ(sparks->IsPlaying(), c.playOnShow);
        h.StepSeconds(5.01f);
        EXPECT_EQ(fw->PlayedCount(), c.afterFiveSeconds) << c.playOnShow << " " << c.interval;
        // Hidden, it stays quiet.
        n->SetActive(false);
        h.StepSeconds(5);
        EXPECT_EQ(fw->PlayedCount(), c.afterFiveSeconds);
    }
    Log::StopCapture();
}

TEST(SceneryTest, ThePresentOpensOnceThenIdlesOpen) {
    Harness h(1);
    RegisterGameScenes();
    Log::StartCapture();
    Node* n = Node::Create("present");
    auto* chest = n->AddComponent<SkeletonAnimation>();
    chest->skeletonDataName = "chest";
    auto* hooks = n->AddComponent<EventAnimation>();
    hooks->present = chest;
    auto* glow = Node::Create("glow")->AddComponent<ParticleSystem>();
    glow->playOnAwake = false;
    // Hidden, so that PlayGlow has to show the node as well as play the effect.
    glow->node->SetActive(false);
    hooks->glowEffect = glow;
    h.Step();
    hooks->OpenPresent();
    ASSERT_NE(chest->GetCurrent(0), nullptr);
    EXPECT_EQ(chest->GetCurrent(0)->AnimationName(), "in-time_open");
    // Long enough for the opening to end and the idle loop to take over.
    h.StepSeconds(6);
    ASSERT_NE(chest->GetCurrent(0), nullptr);
    EXPECT_EQ(chest->GetCurrent(0)->AnimationName(), "open_idle");
    EXPECT_TRUE(chest->GetCurrent(0)->loop);
    hooks->PlayGlow();
    EXPECT_TRUE(glow->node->ActiveSelf());
    EXPECT_TRUE(glow->IsPlaying());
    hooks->PlayTeleport();  // none set: nothing happens
    EXPECT_FALSE(Log::CapturedContains("has no animation"));
    Log::StopCapture();
}

}  // namespace
}  // namespace kelvo::test
