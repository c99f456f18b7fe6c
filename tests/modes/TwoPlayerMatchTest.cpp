// The two-player match in the game scene: the menu button starts it with both players on their
// sides, the clock counts the whole match down and ends it on time, kills score for the other
// side and the fallen come back with their shields, and the end counts, cleans up and leaves
// no respawn behind.
#include <climits>
#include <ostream>
#include <string>

#include "combat/PlayerController.h"
#include "combat/StickMan.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "modes/Mode2PlayerController.h"
#include "platform/Time.h"
#include "platform/ui/Graphic.h"
#include "ui/ResultPanelRig.h"

namespace kelvo::test {
namespace {

// Puts each test on the main menu with its popups closed, and offers the start of a match, the
// clock and a count of the fighters. A test sets what the match should start with, such as the
// control or the play count, before it calls StartFromMenu.
class TwoPlayerMatchTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the steps below would run on a scene that did not come up.
        if (HasFatalFailure()) return;
        harness.Step();
        CloseMenuPopups();
    }
    // Calls the button's handler directly and then runs one frame, so the checks that follow see
    // the match after its first step.
    void StartFromMenu() {
        ui->PressedMode2PlayerBtnMainPanel();
        harness.Step();
    }
    // Looked up anew on each call and possibly null, which is why tests assert it before they use
    // its fields.
    Mode2PlayerController* Clock() const { return Mode2PlayerController::OfHud(); }
    std::string ClockText() const { return TextOf(ui->timeMode2PlayerTxt); }
    // A fighter whose destruction was requested can still be a child of the node, so those are
    // left out of the count. The bool adds 0 or 1.
    int FightersLeft() const {
        int n = 0;
        for (const auto& child : m->characterTF->Children()) n += !child->IsDestroyRequested();
        return n;
    }
    static PlayerController* Player(const Handle<StickMan>& h) {
        return dynamic_cast<PlayerController*>(h.Get());
    }
};

TEST_F(TwoPlayerMatchTest, TheMenuButtonStartsAMatchWithBothPlayersOnTheirSidesAndATapMore) {
    // Leftovers of an earlier match. The start has to clear them, or the sum checked below would
    // be 7 instead of 0.
    gc->score1 = 4;
    gc->headShot2 = 3;
    StartFromMenu();
    EXPECT_EQ(gc->modePlay, Mode::PvP);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_TRUE(Shown(ui->mode2PlayerPanel));
    EXPECT_FALSE(Shown(ui->mainPanel));
    EXPECT_FALSE(Shown(ui->goldPanel));
    EXPECT_EQ(gc->score1 + gc->headShot2, 0);
    ASSERT_TRUE(m->player1 && m->player2);
    EXPECT_LT(m->player1->transform->GetPosition().x, 0);
    EXPECT_GT(m->player2->transform->GetPosition().x, 0);
    // The shield belongs to a respawn: fighters who open the match stand without one.
    EXPECT_FALSE(m->player1->isShield || m->player2->isShield);
    EXPECT_EQ(ClockText(), "01 00");
    // A second tap while the match runs starts nothing more.
    ui->PressedMode2PlayerBtnMainPanel();
    harness.Step();
    // A second start that added fighters would leave more than two here.
    EXPECT_EQ(FightersLeft(), 2);
}

TEST_F(TwoPlayerMatchTest, EachPlayerIsMarkedInItsColourAndTheHudReadsInEachLanguage) {
    gc->countPlay = 2;  // past the launch's first match: no daily gift on the way back
    const char* names[] = {"en", "ru", "de"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        UseLanguage(language);
        CloseMenuPopups();
        StartFromMenu();
        harness.StepSeconds(1.5f);  // the fighters have landed on their platforms
        ASSERT_TRUE(m->player1 && m->player2);
        ASSERT_NE(Clock(), nullptr);
        EXPECT_TRUE(Shown(Clock()->markerLeft) && Shown(Clock()->markerRight));
        ExpectLabelsFit(ui->mode2PlayerPanel);
        Shots(std::string("two_players_") + names[language]);
        // Going back to the main panel lets the next language start its own match from the menu.
        Press(ui->mode2PlayerPanel, "backButton");
        harness.Step();
        EXPECT_TRUE(Shown(ui->mainPanel));
    }
}

TEST_F(TwoPlayerMatchTest, TheClockCountsTheMinuteDownAndEndsTheMatchOnTime) {
    StartFromMenu();
    // The clock rounds up: after 1.01 s there are 58.99 s left and it reads 59. The extra
    // hundredth takes it past the full second, where it would still be on the boundary.
    harness.StepSeconds(1.01f);
    EXPECT_EQ(ClockText(), "00 59");
    // Frame by frame up to the end: nothing ends while a moment of the minute is left.
    while (gc->timePlayCurMode2Player < 60.0f) {
        // Asserted in each frame so that an early end stops the loop at once, with the played time
        // in the message.
        ASSERT_EQ(gc->stateGame, StateGame::RunningGame) << gc->timePlayCurMode2Player;
        ASSERT_FALSE(Shown(ui->endgamePvPPanel));
        harness.Step();
    }
    // The text reaches zero in the frame that completes the minute. The end of the match is
    // checked after one more frame.
    EXPECT_EQ(ClockText(), "00 00");
    harness.Step();
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_TRUE(Shown(ui->endgamePvPPanel));
    EXPECT_FALSE(gc->isPlayMode2Player);
    // The finished match is counted once in the saved number of matches.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime), 1);
}

TEST_F(TwoPlayerMatchTest, ALongerMatchShowsAtMostAMinuteAndTheClockHoldsWhenPaused) {
    ASSERT_NE(Clock(), nullptr);
    // The length is in minutes, so this match lasts 120 s. It is set before the start.
    Clock()->timeMode2Player = 2;
    StartFromMenu();
    EXPECT_EQ(ClockText(), "01 00");
    harness.StepSeconds(59.5f);
    // 60.5 s are left, which would round up to 61, but the text stops at one minute. After 61.1 s
    // in all, 58.9 s are left and the countdown becomes visible as 59.
    EXPECT_EQ(ClockText(), "01 00");
    harness.StepSeconds(1.6f);
    EXPECT_EQ(ClockText(), "00 59");

    const float played = gc->timePlayCurMode2Player;
    // With the time scale at zero the frames still run but the match time must not grow. The scale
    // is global, so it is set back before the check and does not reach later tests.
    Time::timeScale = 0;
    harness.StepSeconds(5);
    Time::timeScale = 1;
    EXPECT_FLOAT_EQ(gc->timePlayCurMode2Player, played);
}

TEST_F(TwoPlayerMatchTest, TheClockRunningOutAfterTheModeWasLeftOnlyStops) {
    StartFromMenu();
    // Changes the mode while the clock is still running. When the minute passes, the running flag
    // is cleared, but the game state stays, no end panel opens and no match is counted.
    gc->modePlay = Mode::Endless;
    harness.StepSeconds(61);
    EXPECT_FALSE(gc->isPlayMode2Player);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(ui->endgamePvPPanel));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime), 0);
}

// One kill and its result: who falls, under which control setting and by what hit, then the scores
// and headshots expected for both players.
struct ScoringCase {
    const char* name;
    int control;
    bool player1Falls;
    const char* part;  // "" for a bomb
    int score1, score2, headShot1, headShot2;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ScoringCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoPlayerScoringTest : public TwoPlayerMatchTest,
                             public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(TwoPlayerScoringTest, AKillScoresForTheOtherSideAndItsLabel) {
    const ScoringCase c = GetParam();
    // Set before the start, so that the match is laid out with this control setting.
    gc->control = c.control;
    StartFromMenu();
    StickMan* fallen = (c.player1Falls ? m->player1 : m->player2).Get();
    ASSERT_NE(fallen, nullptr);
    if (std::string(c.part).empty())
        fallen->GetBomb(1000);
    else
        fallen->GetHit(1000, c.part, nullptr, nullptr, 0);
    // The damage of 1000 is meant to kill outright. If the fighter survived, the score checks
    // below would mean nothing, so the test stops here.
    ASSERT_TRUE(fallen->isDie);
    // No frame runs between the hit and these checks, so the scores and their labels have to
    // change within the hit itself.
    EXPECT_EQ(gc->score1, c.score1);
    EXPECT_EQ(gc->score2, c.score2);
    EXPECT_EQ(gc->headShot1, c.headShot1);
    EXPECT_EQ(gc->headShot2, c.headShot2);
    EXPECT_EQ(TextOf(ui->scorePlayer1TxtMode2Player), std::to_string(c.score1));
    EXPECT_EQ(TextOf(ui->scorePlayer2TxtMode2Player), std::to_string(c.score2));
}

// A head kill gives the other player two points and a headshot; the other kills here give one
// point. Points follow the player and not the side of the screen: player 2 hit in the head under
// control 1 still gives player 1 two points. Control 7 scores like 0.
INSTANTIATE_TEST_SUITE_P(
    Kills, TwoPlayerScoringTest,
    ::testing::Values(ScoringCase{"HeadOfPlayerOne", 0, true, "Head", 0, 2, 0, 1},
                      ScoringCase{"BodyOfPlayerTwo", 0, false, "Torso", 1, 0, 0, 0},
                      ScoringCase{"BombOnPlayerTwo", 0, false, "", 1, 0, 0, 0},
                      ScoringCase{"MirroredHeadOfPlayerTwo", 1, false, "Head", 2, 0, 1, 0},
                      ScoringCase{"MirroredBodyOfPlayerOne", 1, true, "L_Foot", 0, 1, 0, 0},
                      ScoringCase{"DamagedControlReadsNormal", 7, true, "Head", 0, 2, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RespawnCase {
    const char* name;
    int control;
    bool player1Falls;
    float shieldSeconds;
};

void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoPlayerRespawnTest : public TwoPlayerMatchTest,
                             public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(TwoPlayerRespawnTest, TheFallenComeBackOnTheirSideWithTheirShield) {
    const RespawnCase c = GetParam();
    gc->control = c.control;
    StartFromMenu();
    // A reference to the manager's own handle, so it shows the new fighter once one is put there.
    // The copy taken below keeps pointing at the fallen one.
    Handle<StickMan>& slot = c.player1Falls ? m->player1 : m->player2;
    StickMan* fallen = slot.Get();
    ASSERT_NE(fallen, nullptr);
    const float side = fallen->transform->GetPosition().x;
    const bool mirrored = c.control == 1;
    // Player 1 stands at negative x with control 0 and at positive x with control 1; player 2 is
    // the reverse. For player 1 mirrored, true != true is false, so the side must not be negative.
    EXPECT_EQ(side < 0, c.player1Falls != mirrored) << "player 1 stands left unless mirrored";
    const Handle<StickMan> old = slot;
    fallen->GetHit(1000, "Torso", nullptr, nullptr, 0);
    harness.StepSeconds(2.9f);
    EXPECT_EQ(slot, old) << "nobody comes back before 3 s";
    // Brings the time since the kill to 3.1 s, just past the respawn at 3 s.
    harness.StepSeconds(0.2f);
    StickMan* back = slot.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(slot, old);
    // The old handle reads as empty once its fighter is gone, so the body was removed and not
    // merely replaced in the slot.
    EXPECT_FALSE(old);
    EXPECT_EQ(back->transform->GetPosition().x < 0, side < 0);
    EXPECT_TRUE(back->isShield);
    // The shield counts from the respawn, about 0.1 s ago. For 5 s this steps 4.8 s to about 4.9
    // s, still shielded; the next 0.4 s lead to about 5.3 s, when it must be gone.
    harness.StepSeconds(c.shieldSeconds - 0.2f);
    EXPECT_TRUE(back->isShield);
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(back->isShield);
    EXPECT_EQ(FightersLeft(), 2);
}

// The shield's length goes with the player and not the side: 5 s for player 1 and 2 s for player
// 2, mirrored or not.
INSTANTIATE_TEST_SUITE_P(Layouts, TwoPlayerRespawnTest,
                         ::testing::Values(RespawnCase{"PlayerOneLeft", 0, true, 5},
                                           RespawnCase{"PlayerTwoRight", 0, false, 2},
                                           RespawnCase{"PlayerOneMirrored", 1, true, 5},
                                           RespawnCase{"PlayerTwoMirrored", 1, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoPlayerMatchTest, TheEndCountsOnceLeavesNoRespawnAndWritesNoScores) {
    gc->countPlay = 0;
    StartFromMenu();
    // Leaves a respawn due in 3 s. The match ends one frame later, and the 4 s stepped after that
    // run past the moment it would have come.
    m->player2->GetHit(1000, "Head", nullptr, nullptr, 0);
    ASSERT_EQ(gc->score1, 2);
    harness.Step();
    gc->stateGame = StateGame::EndGame;
    ui->OnEndGamePvP();
    harness.StepSeconds(4);
    EXPECT_EQ(FightersLeft(), 0) << "the pending respawn never comes";
    EXPECT_FALSE(m->player1 || m->player2);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime), 1);
    // The notice has to contain the number of matches played, which is 1 here, set off by spaces.
    EXPECT_EQ(TextOf(ui->noticeEndgameModePvP).find(" 1 ") != std::string::npos, true);
    ASSERT_NE(DailyBonusManager::instance, nullptr);
    EXPECT_TRUE(Shown(DailyBonusManager::instance->dailyBonusPanel))
        << "the first match of a launch ends with the daily gift";
    EXPECT_FALSE(PlayerPrefs::HasKey("score1") || PlayerPrefs::HasKey("Score1"));
}

TEST_F(TwoPlayerMatchTest, TheFifthMatchAsksForARatingUnlessRatedAndBackCountsToo) {
    for (int isRate : {0, 1}) {
        SCOPED_TRACE(isRate);
        PlayerPrefs::SetInt(SaveKeys::IsRate, isRate);
        // Four matches already played make the next one the fifth.
        gc->countPlay = 4;
        StartFromMenu();
        // Read after the start, so the increase checked below can come from leaving by the back
        // button and not from starting.
        const int before = PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime);
        Press(ui->mode2PlayerPanel, "backButton");
        harness.Step();
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime), before + 1);
        EXPECT_EQ(gc->stateGame, StateGame::StartGame);
        EXPECT_TRUE(Shown(ui->goldPanel));
        EXPECT_EQ(FightersLeft(), 0);
        EXPECT_EQ(Shown(ui->ratePanel), isRate == 0);
        // Closed by hand, since a panel left open by the unrated pass would make the rated pass
        // fail.
        Show(ui->ratePanel, false);
    }
}

TEST_F(TwoPlayerMatchTest, OnlyTheBackButtonOfTheHudTakesTouches) {
    StartFromMenu();
    for (const char* name : {"scoreLeft", "scoreRight", "clock"}) {
        Node* n = ui->mode2PlayerPanel->FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        // Covers the graphics at any depth below the two scores and the clock, since a single one
        // left as a raycast target could take a touch meant for the game.
        for (Graphic* g : n->GetComponentsInChildren<Graphic>())
            EXPECT_FALSE(g->raycastTarget) << g->node->Path();
    }
}

TEST_F(TwoPlayerMatchTest, ReplayStartsAFreshMatchWithBothPlayers) {
    StartFromMenu();
    // Gives player 2 points and a headshot and leaves a respawn pending, so the replay has
    // something to clear.
    m->player1->GetHit(1000, "Head", nullptr, nullptr, 0);
    gc->stateGame = StateGame::EndGame;
    ui->OnEndGamePvP();
    // The first match of a launch ends with the daily gift, so its panel is put away before the
    // replay button is pressed.
    Show(DailyBonusManager::instance->dailyBonusPanel, false);
    harness.Step();
    Press(ui->endgamePvPPanel, "replayButton");
    harness.Step();
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_EQ(gc->score1 + gc->score2 + gc->headShot1 + gc->headShot2, 0);
    EXPECT_TRUE(m->player1 && m->player2);
    // Exactly two, so nobody from the ended match stays beside the new pair.
    EXPECT_EQ(FightersLeft(), 2);
    EXPECT_EQ(ClockText(), "01 00");
}

}  // namespace
}  // namespace kelvo::test
