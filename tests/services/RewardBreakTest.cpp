// The reward break: asked for through the services bridge, it holds the game (time scale 0,
// sounds held, touches to the break only) for five seconds of real time, then pays once; the
// close button or Escape gives the reward up and runs the failure callback once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ResultPanelRig.h"

#include "game/SaveKeys.h"
#include "platform/Analytics.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Keyboard.h"
#include "platform/ui/UiSystem.h"
#include "services/RewardBreak.h"
#include "ui/GoldGiftAnimation.h"

namespace kelvo::test {
namespace {

// Each test asks the bridge for a rewarded break, steps frames of a sixtieth of a second, and
// checks what the player gets and what state the game is left in. Ask ties the two callbacks to
// the paid and failed counters, ShowingBreak gives the break on screen or null, and AdEvents lists
// the recorded events in order. The result scene is set up before the bridge and analytics are
// prepared, and torn down after analytics is reset.
class RewardBreakTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        // With testGame on, a request pays at once and no break appears, so the other tests need
        // it off.
        BridgeController::Get().testGame = false;
        Analytics::Reset();
        Analytics::SetConsent(Analytics::Consent::Granted);
    }
    void TearDown() override {
        Analytics::Reset();
        ResultSceneTest::TearDown();
    }
    void Ask(const char* placement = "coinwin_reward") {
        // Both callbacks add to the fixture's counters, so a test that asks more than once in a
        // loop has to zero them before each pass.
        BridgeController::Get().ShowRewarded(
            placement, [this] { ++paid; }, [this] { ++failed; });
    }
    /// The ad events sent so far, as "name placement".
    static std::vector<std::string> AdEvents() {
        std::vector<std::string> out;
        for (const nlohmann::json& l : Analytics::Recent()) {
            const std::string name = l.value("name", "");
            // rfind with position 0 can match only at the start, so this is a prefix test.
            // "ads_reward_show" passes by it, while "reward_attempt" lacks the prefix and is
            // compared by its full name.
            if (name.rfind("ads_", 0) == 0 || name == "reward_attempt")
                out.push_back(name + " " + l["params"].value("placement", ""));
        }
        return out;
    }
    int paid = 0, failed = 0;
};

TEST_F(RewardBreakTest, PaysOnceAfterFiveRealSecondsWithTheGameHeld) {
    // Starting from 0 as well as 1 shows that the break restores the earlier time scale instead of
    // simply setting it to 1.
    for (float scaleBefore : {1.0f, 0.0f}) {
        SCOPED_TRACE(scaleBefore == 0 ? "game paused before" : "game running");
        paid = failed = 0;
        Time::timeScale = scaleBefore;
        const double gameTime = Time::time;
        Ask();
        BridgeController& bridge = BridgeController::Get();
        // The pointer is still used after the break has ended, which relies on the break being
        // hidden and not destroyed.
        RewardBreak* shown = bridge.ShowingBreak();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(bridge.IsRewardReady());
        EXPECT_TRUE(shown->node->ActiveInHierarchy());
        EXPECT_EQ(Time::timeScale, 0);
        EXPECT_TRUE(AudioSystem::Get().IsPaused());

        // 299 frames at 60 a second make 4.983 s, which leaves about 0.017 s. The single step
        // further down reaches 300 frames, exactly 5 s.
        harness.Step(299);
        EXPECT_EQ(paid, 0) << "4.98 s is not yet the end";
        // At time scale 0 each frame adds exactly nothing, so the doubles can be compared for
        // equality.
        EXPECT_EQ(Time::time, gameTime) << "game time stands still under the break";
        EXPECT_LT(shown->SecondsLeft(), 0.1f);
        harness.Step();
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(Time::timeScale, scaleBefore) << "time scale as it was";
        EXPECT_FALSE(AudioSystem::Get().IsPaused());
        EXPECT_TRUE(bridge.IsRewardReady());
        EXPECT_FALSE(shown->node->ActiveInHierarchy());
        // 400 frames are about 6.7 s, longer than a whole break, so a second payment would show up
        // here.
        harness.Step(400);
        EXPECT_EQ(paid, 1);
    }
    // The second pass ends with the scale restored to 0, so the game is set running again by hand.
    Time::timeScale = 1;
    const std::vector<std::string> once = {
        "reward_attempt coinwin_reward", "ads_reward_load coinwin_reward",
        "ads_reward_show coinwin_reward", "ads_reward_complete coinwin_reward"};
    // The events are not reset between the passes, so the same four must appear twice, in the same
    // order.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(AdEvents(), twice);
}

TEST_F(RewardBreakTest, ClosingEarlyRunsTheFailureOnceAndPaysNothing) {
    struct Case {
        const char* what;
        bool escape;
    };
    for (const Case& c : {Case{"close button", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.what);
        paid = failed = 0;
        Ask("bonuscoin_reward");
        RewardBreak* shown = BridgeController::Get().ShowingBreak();
        ASSERT_NE(shown, nullptr);
        harness.Step(294);  // 4.9 s
        if (c.escape)
            Keyboard::InjectKey(Key::Escape, true);
        else
            shown->closeBtn->Click();
        // The key is released only after this frame, so the frame sees it held down.
        harness.Step();
        if (c.escape) Keyboard::InjectKey(Key::Escape, false);
        // This runs far past the 0.1 s that was left, so a countdown still going after the close
        // would pay and be caught.
        harness.Step(400);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_EQ(BridgeController::Get().ShowingBreak(), nullptr);
        // back() on an empty list is undefined, so the test stops here if no event was sent.
        ASSERT_FALSE(AdEvents().empty());
        EXPECT_EQ(AdEvents().back(), "ads_reward_fail bonuscoin_reward");
    }
}

TEST_F(RewardBreakTest, ARequestDuringABreakDoesNothing) {
    Ask();
    int secondPaid = 0, secondFailed = 0;
    BridgeController::Get().ShowRewarded(
        "revive_reward", [&] { ++secondPaid; }, [&] { ++secondFailed; });
    // Six seconds outlast the first break, so a second request that had been queued would have
    // opened its own break and sent its own events.
    harness.StepSeconds(6);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(secondPaid + secondFailed, 0);
    EXPECT_EQ(AdEvents().size(), 4u);
}

TEST_F(RewardBreakTest, ATestBuildPaysAtOnceWithoutABreak) {
    BridgeController::Get().testGame = true;
    Ask();
    // No frame has been stepped, so the payment must happen inside the ShowRewarded call itself.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(BridgeController::Get().ShowingBreak(), nullptr);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(RewardBreakTest, TouchesGoToTheBreakOnly) {
    Ask();
    harness.Step();
    // A touch anywhere on the screen lands on the break's canvas, so no fighter draws.
    for (Vec2 p : {Vec2{200, 600}, Vec2{800, 360}, Vec2{1500, 100}}) {
        harness.TouchDown(p);
        harness.Step();
        EXPECT_TRUE(UiSystem::IsPointerOverUI(0));
        harness.TouchUp(p);
        harness.Step();
    }
    // Together with the frames above this is about 1.6 s, so the break is still open when the loop
    // first closes it.
    harness.StepSeconds(1.5f);
    for (int language : {0, 1, 2}) {
        PlayerPrefs::SetInt(SaveKeys::Language, language);
        // The running break must be closed first, because a request made during a break is
        // ignored. The language is stored before Ask so that the new break opens with it.
        BridgeController::Get().ShowingBreak()->PressedCloseBtn();
        Ask();
        harness.StepSeconds(1.5f);
        Shots("reward_break_" + std::to_string(language));
    }
}

TEST_F(RewardBreakTest, TheWinVideoPaysSeventyCoinsThroughTheBreak) {
    gc->countPlay = 2;
    gc->level = 3;
    ui->OnStartModeCampain();
    m->OnEndWinGameCampain();
    harness.Step();
    // Read after the win has been handled, so the later difference is the video's reward alone.
    const int gold = gc->gold;
    ASSERT_TRUE(Shown(ui->watchAdsWinGame));
    Press(ui->endWinModeCampainPanel, ui->watchAdsWinGame->name.c_str());
    ASSERT_NE(BridgeController::Get().ShowingBreak(), nullptr);
    harness.StepSeconds(4);
    EXPECT_EQ(gc->gold, gold);
    EXPECT_TRUE(Shown(ui->watchAdsWinGame)) << "the button waits for the end of the break";
    // 4 s plus 1.1 s passes the end of the break at 5 s. The rest covers the gold animation and
    // one second more, after which the coins must have been added.
    harness.StepSeconds(1.1f +
                        ui->EffectGoldGiftPanel->GetComponent<GoldGiftAnimation>()->Length() + 1);
    EXPECT_EQ(gc->gold, gold + 70);
    EXPECT_FALSE(Shown(ui->watchAdsWinGame));
}

}  // namespace
}  // namespace kelvo::test
