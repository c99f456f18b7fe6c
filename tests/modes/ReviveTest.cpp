// The revive offer in the game scene: made 3 s after the player's first fall in the campaign and
// the survival duel only, counted down with the decline from the third second, answered by a
// video or 500 coins, lost on a decline or when the time runs out, and never twice a match.
#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/StickMan.h"
#include "game/SaveKeys.h"
#include "modes/Mode2PlayerController.h"
#include "modes/ReviveController.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "services/RewardBreak.h"
#include "ui/ResultPanelRig.h"

namespace kelvo::test {
namespace {

// Frames of 1/64 s add up exactly, so the countdown's edges are hit to the frame.
constexpr float kTick = 1.0f / 64.0f;

// Starts each test in a running campaign match at level 3 with the log captured. The tests fell
// the player, step the game in exact ticks and read the offer through the panel, while saved
// counters show whether a loss or a watched video was booked. The countdown begins when the offer
// opens, not at the fall, so tick counts after FallAndWaitForTheOffer are measured from the
// opening.
class ReviveTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        // A fatal assertion in the base's SetUp only leaves that function, so without this check
        // the lines below would use pointers that may not be set.
        if (HasFatalFailure()) return;
        Log::StartCapture();
        gc->level = 3;
        CloseMenuPopups();
        StartCampaign();
    }
    void TearDown() override {
        Log::StopCapture();
        ResultSceneTest::TearDown();
    }
    void StartCampaign() {
        // As the menu's campaign button leaves the menu for the match screen.
        Show(ui->mainPanel, false);
        Show(ui->bgMainPanel, false);
        Show(ui->bgInGame, true);
        ui->OnStartModeCampain();
        // The state is set by hand so that the match is already running in the first step.
        gc->stateGame = StateGame::RunningGame;
        harness.Step(1, kTick);
    }
    // Null when the panel's handle is empty or the panel has no controller; TimeLeft turns that
    // into readable text instead of a crash.
    ReviveController* Offer() const {
        Node* panel = ui->revivePanel.Get();
        return panel ? panel->GetComponent<ReviveController>() : nullptr;
    }
    bool OfferShown() const { return Shown(ui->revivePanel); }
    /// Fells player 1 and plays on until the offer opens (or 4 s pass); true when it opened.
    bool FallAndWaitForTheOffer() {
        StickMan* p = m->player1.Get();
        // With nobody to fell, the answer is false, and a caller that expects an offer fails at
        // its own line.
        if (!p) return false;
        p->GetHit(1000, "Torso", nullptr, nullptr, 0);
        // 256 ticks are 4 s, one second more than the offer needs, so false means that it did not
        // come rather than that it was late.
        for (int i = 0; i < 4 * 64 && !OfferShown(); ++i) harness.Step(1, kTick);
        return OfferShown();
    }
    // The saved count of campaign losses. It adds up over the matches of one test, so tests with
    // several matches compare it with an earlier reading.
    int Losses() const { return PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime); }
    std::string TimeLeft() const { return Offer() ? TextOf(Offer()->time) : "<no offer>"; }
};

TEST_F(ReviveTest, TheOfferOpensThreeSecondsAfterTheFallWithTheLevelAndTheFullTime) {
    StickMan* p = m->player1.Get();
    ASSERT_NE(p, nullptr);
    p->GetHit(1000, "Torso", nullptr, nullptr, 0);
    // 190 ticks are 2.97 s, just short of the offer. The loop below allows up to 194 ticks, or
    // 3.03 s, for it to open.
    harness.Step(190, kTick);
    EXPECT_FALSE(OfferShown());
    for (int i = 0; i < 4 && !OfferShown(); ++i) harness.Step(1, kTick);
    ASSERT_TRUE(OfferShown());
    ReviveController* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(m->isRevive);
    EXPECT_FALSE(m->player1) << "the fallen fighter is removed";
    EXPECT_EQ(TextOf(offer->level), "Level 3");
    EXPECT_EQ(TimeLeft(), "8");
    EXPECT_FLOAT_EQ(offer->progress->fillAmount, 1);
    EXPECT_FALSE(Shown(offer->noThankBtn));
    // The fall alone is not a loss; the match is booked as lost only once the offer is answered or
    // runs out.
    EXPECT_EQ(Losses(), 0);
    Shots("revive_offer");
}

TEST_F(ReviveTest, TheOfferReadsInEachLanguageWithAnAffordableAndADimmedCoinButton) {
    gc->countPlay = 2;  // past the launch's first match: no daily gift over the next one
    const char* names[] = {"en", "ru", "de"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        UseLanguage(language);
        // 120 coins are below the price of 500 and dim the button; 800 leave it lit.
        gc->gold = language == 1 ? 120 : 800;  // the Russian shots show the dimmed coins
        ui->SetGoldTxtMainPanel(gc->gold);
        ASSERT_TRUE(FallAndWaitForTheOffer());
        // 200 ticks are 3.125 s.
        harness.Step(200, kTick);  // past the third second: "No, thanks" is up
        ASSERT_TRUE(Shown(Offer()->noThankBtn));
        EXPECT_EQ(Offer()->reviveByGoldBtn->IsInteractable(), language != 1);
        ExpectLabelsFit(ui->revivePanel);
        Shots(std::string("revive_") + names[language]);
        Press(ui->revivePanel, "noThankBtn");
        harness.Step(1, kTick);
        EXPECT_TRUE(Shown(ui->endLoseModeCampainPanel));
        // Replay, as the player would, for the next language's match.
        Press(ui->endLoseModeCampainPanel, "replayButton");
        // The replayed match is set running by hand, as in StartCampaign, so that the next fall
        // counts.
        gc->stateGame = StateGame::RunningGame;
        harness.Step(64, kTick);
    }
}

TEST_F(ReviveTest, TheDeclineShowsFromTheThirdSecondAndTheSecondsCountDown) {
    ASSERT_TRUE(FallAndWaitForTheOffer());
    ReviveController* offer = Offer();
    // The edge is tested from both sides: 191 ticks are one short of 3 s, and the next one
    // completes it. Then 8 - 3 = 5 seconds remain and the bar stands at 5/8.
    harness.Step(191, kTick);  // 2.98 s
    EXPECT_FALSE(Shown(offer->noThankBtn));
    harness.Step(1, kTick);  // 3.0 s
    EXPECT_TRUE(Shown(offer->noThankBtn));
    EXPECT_EQ(TimeLeft(), "5");
    EXPECT_NEAR(offer->progress->fillAmount, 5.0f / 8.0f, 1e-5f);
    // 192 + 288 = 480 ticks, or 7.5 s. The half second left is rounded up, so the label reads 1
    // and not 0.
    harness.Step(288, kTick);  // 7.5 s
    EXPECT_EQ(TimeLeft(), "1");
    EXPECT_TRUE(OfferShown());
}

TEST_F(ReviveTest, RunningOutOrDecliningLosesTheMatchOnce) {
    for (bool decline : {false, true}) {
        SCOPED_TRACE(decline ? "decline" : "time out");
        // Both rounds share one saved counter, so each round measures from its own start.
        const int before = Losses();
        ASSERT_TRUE(FallAndWaitForTheOffer());
        if (decline) {
            harness.Step(192, kTick);
            Press(ui->revivePanel, "noThankBtn");
        } else {
            // 512 ticks are exactly 8 s, and the offer must still be open then; the tick after
            // that closes it.
            harness.Step(8 * 64, kTick);
            EXPECT_TRUE(OfferShown()) << "8 s are the offer's own";
            harness.Step(1, kTick);
        }
        EXPECT_FALSE(OfferShown());
        EXPECT_EQ(Losses(), before + 1);
        EXPECT_TRUE(Shown(ui->endLoseModeCampainPanel));
        // Late presses on a closed offer do nothing.
        Offer()->NoThanksBtn();
        // Closing hides the panel without destroying it, so its methods can still be called.
        // Neither may book a second loss or bring the player back.
        Offer()->PressedReviveByGoldBtn();
        harness.Step(64, kTick);
        EXPECT_EQ(Losses(), before + 1);
        EXPECT_FALSE(m->player1);
        Show(ui->endLoseModeCampainPanel, false);
        // The second round needs a living player again, and the lose panel has to be out of the
        // way.
        StartCampaign();
    }
}

TEST_F(ReviveTest, CoinsReviveAtFiveHundredAndNotBelowNorFromADamagedBalance) {
    struct Case {
        int gold;
        bool revives;
        int goldAfter;
    };
    // The cases sit on both sides of the price: 499 is refused and 500 leaves 0. A negative
    // balance must not be spent, and the largest int checks that the subtraction holds at the top
    // of the range.
    for (const Case& c : {Case{499, false, 499}, Case{-20, false, -20}, Case{500, true, 0},
                          Case{INT_MAX, true, INT_MAX - 500}}) {
        SCOPED_TRACE(c.gold);
        gc->gold = c.gold;
        // The highest balance is set apart from the current one to show that paying for a revival
        // leaves it alone, even where the current balance is far above it.
        gc->maxGold = 9000;
        PlayerPrefs::SetInt(SaveKeys::MaxGold, 9000);
        // Two shields in stock, so that the free one given on revival can be told from one taken
        // out of the stock.
        PlayerPrefs::SetInt(SaveKeys::Shield, 2);
        ASSERT_TRUE(FallAndWaitForTheOffer());
        EXPECT_EQ(Offer()->reviveByGoldBtn->IsInteractable(), c.revives);
        // Calls the method itself and so goes past the dimmed button; the refusal must come from
        // the method, not just from the button's state.
        Offer()->PressedReviveByGoldBtn();
        harness.Step(20, kTick);
        EXPECT_EQ(OfferShown(), !c.revives);
        EXPECT_EQ(bool(m->player1), c.revives);
        EXPECT_EQ(gc->gold, c.goldAfter);
        EXPECT_EQ(gc->maxGold, 9000);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 9000);
        if (c.revives) {
            // The case set the balance in memory only, so the right number in the save shows that
            // the revival stored it.
            EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), c.goldAfter);
            EXPECT_TRUE(m->player1->isShield) << "a free shield";
        } else {
            // A refused payment leaves the offer open, and it has to be closed before the next
            // case.
            Offer()->NoThanksBtn();
        }
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Shield), 2);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::UseNShield), 0);
        // Ends the match in either case, so that the next one starts with a new fighter and an
        // unused offer.
        m->OnEndLoseGameCampain();
        harness.Step();
        StartCampaign();
    }
}

// Here testGame is left as the fixture has it, and the reward arrives within the press itself: the
// player is back with no step in between.
TEST_F(ReviveTest, AVideoWatchedRevivesOnceAndTheSecondFallLosesAtOnce) {
    const int watched = PlayerPrefs::GetInt(SaveKeys::WatchAds);
    ASSERT_TRUE(FallAndWaitForTheOffer());
    Press(ui->revivePanel, "reviveBtn");
    EXPECT_FALSE(OfferShown());
    ASSERT_TRUE(m->player1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), watched + 1);
    EXPECT_TRUE(m->player1->isShield);
    harness.StepSeconds(5.2f);
    EXPECT_FALSE(m->player1->isShield) << "the shield lasts 5 s";

    // The second fall: no offer, the level is lost.
    EXPECT_FALSE(FallAndWaitForTheOffer());
    // The second fall was given the full 4 s without an offer opening, and by then the loss is
    // booked.
    EXPECT_EQ(Losses(), 1);
    EXPECT_TRUE(Shown(ui->endLoseModeCampainPanel));
}

TEST_F(ReviveTest, TheRewardBreakHoldsTheCountdownUntilItPays) {
    // With testGame off, the press opens a real break that takes time, instead of paying at once.
    BridgeController::Get().testGame = false;
    ASSERT_TRUE(FallAndWaitForTheOffer());
    harness.Step(64, kTick);
    const std::string before = TimeLeft();
    Press(ui->revivePanel, "reviveBtn");
    ASSERT_NE(BridgeController::Get().ShowingBreak(), nullptr);
    // One second has run before the break. If the clock went on for these 1.875 s, 5.125 s would
    // be left and the label would read 6 instead of 7.
    harness.Step(120, kTick);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(TimeLeft(), before) << "the offer's clock stands still under the break";
    EXPECT_FALSE(m->player1);
    // The break has now been up for 6.875 s in all, enough for it to finish and pay without being
    // closed by hand.
    harness.StepSeconds(5);
    EXPECT_EQ(BridgeController::Get().ShowingBreak(), nullptr);
    EXPECT_TRUE(m->player1) << "the watched break revives";
}

TEST_F(ReviveTest, AVideoClosedEarlyRunsTheCountdownOnAndPaysNothing) {
    BridgeController::Get().testGame = false;
    const int watched = PlayerPrefs::GetInt(SaveKeys::WatchAds);
    ASSERT_TRUE(FallAndWaitForTheOffer());
    harness.Step(64, kTick);
    Press(ui->revivePanel, "reviveBtn");
    RewardBreak* video = BridgeController::Get().ShowingBreak();
    ASSERT_NE(video, nullptr);
    // Two seconds under the break would bring the label from 7 to 5 if the clock were running.
    harness.StepSeconds(2);
    EXPECT_EQ(TimeLeft(), "7");
    video->PressedCloseBtn();
    harness.Step(1, kTick);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(m->player1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), watched);
    // The countdown has now run for about 2 s in all, one before the video and one after it, so 6
    // are left.
    harness.Step(64, kTick);
    EXPECT_EQ(TimeLeft(), "6") << "the countdown goes on from where it stood";
    // The offer is still answerable, and it runs out as a loss once.
    harness.Step(6 * 64 + 8, kTick);
    // Another 392 ticks bring the countdown to about 8.1 s, just past its end.
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Losses(), 1);
    EXPECT_FALSE(m->player1);
}

TEST_F(ReviveTest, ARewardArrivingAfterTheOfferIsGoneDoesNothing) {
    BridgeController::Get().testGame = false;
    const int watched = PlayerPrefs::GetInt(SaveKeys::WatchAds);
    ASSERT_TRUE(FallAndWaitForTheOffer());
    Press(ui->revivePanel, "reviveBtn");
    ASSERT_NE(BridgeController::Get().ShowingBreak(), nullptr);
    // The game scene is loaded anew under the break (the break outlives scene loads); its
    // reward then comes for an offer that no longer exists.
    SceneManager::LoadScene("game");
    // After this step the fixture's pointers belong to the old scene, so everything below goes
    // through the instances of the new one.
    harness.Step();
    ASSERT_NE(Manager::instance, nullptr);
    // Enough time for the break to end by itself and try to pay. The unchanged count of videos
    // shows that a reward nobody can receive is not booked either.
    harness.StepSeconds(6);
    EXPECT_EQ(BridgeController::Get().ShowingBreak(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), watched);
    EXPECT_FALSE(Manager::instance->player1) << "nobody is placed into the new scene";
    const UIManager* fresh = UIManager::instance;
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(Shown(fresh->revivePanel));
}

TEST_F(ReviveTest, AVideoThatCannotStartLeavesTheOfferRunning) {
    BridgeController& bridge = BridgeController::Get();
    bridge.testGame = false;
    // The bridge is shared beyond this scene, so its template is kept and put back at the end for
    // the tests that follow.
    const std::string usual = bridge.rewardBreakTemplate;
    bridge.rewardBreakTemplate = "templates/ui/no_such_break";
    ASSERT_TRUE(FallAndWaitForTheOffer());
    Press(ui->revivePanel, "reviveBtn");
    EXPECT_TRUE(Log::CapturedContains("the video did not start"));
    harness.Step(64, kTick);
    EXPECT_EQ(TimeLeft(), "7") << "the countdown did not stop";
    // 64 + 512 ticks are 9 s, past the 8 s of an offer that was never held up.
    harness.Step(8 * 64, kTick);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Losses(), 1);
    bridge.rewardBreakTemplate = usual;
}

TEST_F(ReviveTest, ARevivedPlayerStandsOnTheMovingPlatformAgain) {
    // The fallen fighter is removed and a new one is placed, so the flag has to be carried over to
    // the new one.
    m->player1->isMove = true;
    ASSERT_TRUE(FallAndWaitForTheOffer());
    Press(ui->revivePanel, "reviveBtn");
    ASSERT_TRUE(m->player1);
    EXPECT_TRUE(m->player1->isMove);
}

TEST_F(ReviveTest, NoOfferOnceTheBossIsDeadNorInTwoPlayers) {
    // This flag stands for the boss's death; a fall after it must lead neither to an offer nor to
    // a loss.
    m->isEndGame = true;
    EXPECT_FALSE(FallAndWaitForTheOffer());
    EXPECT_FALSE(m->isRevive);
    EXPECT_EQ(Losses(), 0) << "a fall after the boss's death loses nothing";

    // Leaves the campaign by way of its lose panel and the menu, so that the second half starts a
    // two-player match from its own button.
    m->OnEndLoseGameCampain();
    harness.Step();
    ui->PressedHomeLoseGameModeCampain();
    Show(ui->endLoseModeCampainPanel, false);
    ui->PressedMode2PlayerBtnMainPanel();
    harness.Step();
    EXPECT_FALSE(FallAndWaitForTheOffer());
    EXPECT_FALSE(m->isRevive);
}

TEST_F(ReviveTest, TheSurvivalDuelOffersTooWithItsStage) {
    gc->modePlay = Mode::Survival;
    // The campaign level is still 3, so "Level 7" can only come from the survival stage.
    gc->levelSurvival = 7;
    ASSERT_TRUE(FallAndWaitForTheOffer());
    EXPECT_EQ(TextOf(Offer()->level), "Level 7");
}

TEST_F(ReviveTest, ASceneWithoutThePanelSaysSoAndLosesTheMatch) {
    // The empty handle plays the part of a scene built without the panel. The match must still
    // end, or the fallen player would be left with nothing to answer.
    ui->revivePanel = Handle<Node>();
    EXPECT_FALSE(FallAndWaitForTheOffer());
    EXPECT_TRUE(Log::CapturedContains("no revive panel"));
    EXPECT_EQ(Losses(), 1);
    EXPECT_TRUE(Shown(ui->endLoseModeCampainPanel));
}

// Needs no scene: a template is built from JSON with two timers out of bounds. Loading still
// succeeds; 0 becomes 1, 3 becomes 8, and the log gives the path of each value.
TEST(ModeContentTest, TimersThatCannotWorkAreNamedAndGetSoundValues) {
    PlayerPrefs::UseMemory();
    Log::StartCapture();
    Harness harness;
    const nlohmann::json desc = nlohmann::json::parse(R"({
        "name": "hud",
        "components": [{"type": "Mode2PlayerController", "timeMode2Player": 0},
                       {"type": "ReviveController", "timeCountDown": 3}]})");
    TemplatePtr t = Template::FromJson(desc);
    // The first error is read only when there is one, since front() on an empty list is undefined.
    ASSERT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
    Node* n = t->Instantiate(nullptr);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetComponent<Mode2PlayerController>()->timeMode2Player, 1);
    EXPECT_FLOAT_EQ(n->GetComponent<ReviveController>()->timeCountDown, 8);
    // The path counts components from 0, so the log points to the exact entry in the content.
    EXPECT_TRUE(Log::CapturedContains("/components/0/timeMode2Player"));
    EXPECT_TRUE(Log::CapturedContains("/components/1/timeCountDown"));
    Log::StopCapture();
}

}  // namespace
}  // namespace kelvo::test
