// The two-player screens: the clock's text, the scores under each side, the end panel's winner
// or draw, and the ways out of a two-player match.
#include <string>

#include "ResultPanelRig.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/audio/AudioSource.h"

namespace kelvo::test {
namespace {

TEST(TwoPlayerClockTest, MinutesAndSecondsWithALeadingZeroBelowTenMinutes) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The values sit on the edges of the format: 599 is the last second with a padded minute ("09
    // 59"), 600 the first without one ("10 00"), and 754 is 12 * 60 + 34. A negative time, here
    // -3, must read as zero and not show a minus sign.
    for (const Case& c : {Case{0, "00 00"}, Case{5, "00 05"}, Case{60, "01 00"}, Case{65, "01 05"},
                          Case{119, "01 59"}, Case{599, "09 59"}, Case{600, "10 00"},
                          Case{754, "12 34"}, Case{-3, "00 00"}}) {
        EXPECT_EQ(UIManager::TimeTextMode2Player(c.seconds), c.text) << c.seconds;
    }
}

class TwoPlayerHudTest : public ResultSceneTest {
protected:
    // Expects the menu to be up and leaves a running match whose clock shows 65 seconds, "01 05".
    // Tests can call it again after an earlier match has ended.
    void StartMatch() {
        CloseMenuPopups();
        // As the menu's two-player button leaves the menu.
        Show(ui->mainPanel, false);
        Show(ui->bgMainPanel, false);
        Show(ui->bgInGame, true);
        gc->stateGame = StateGame::RunningGame;
        ui->OnStartMode2Player();
        ui->SetTimeTxtMode2Player(65);
    }
    // Ends the match without playing it: the results are written straight into the controller
    // before OnEndGamePvP, so the panel opens on these numbers. The frame stepped afterwards lets
    // the scene update before anything is checked.
    void EndWith(int score1, int headShot1, int score2, int headShot2) {
        gc->score1 = score1;
        gc->headShot1 = headShot1;
        gc->score2 = score2;
        gc->headShot2 = headShot2;
        gc->stateGame = StateGame::EndGame;
        ui->OnEndGamePvP();
        harness.Step();
    }
};

TEST_F(TwoPlayerHudTest, TheHudStartsAtZeroAndEachScoreGoesUnderItsPlayersSide) {
    // Leftovers of an earlier match, set before the start so that the zeros checked below prove a
    // reset and not just a fresh scene.
    gc->score1 = 7;
    gc->timePlayCurMode2Player = 50;
    StartMatch();
    EXPECT_TRUE(Shown(ui->mode2PlayerPanel));
    EXPECT_FALSE(Shown(ui->goldPanel));
    EXPECT_FALSE(Shown(ui->item));
    EXPECT_TRUE(gc->isPlayMode2Player);
    EXPECT_EQ(gc->timePlayCurMode2Player, 0);
    EXPECT_EQ(TextOf(ui->timeMode2PlayerTxt), "01 05");
    Text* left = ui->scorePlayer1TxtMode2Player.Get();
    Text* right = ui->scorePlayer2TxtMode2Player.Get();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->text, "0");
    EXPECT_EQ(right->text, "0");

    // Changing a score does not touch its label here; SetScoreTxtPlayer does, with true for player
    // 1 and false for player 2.
    gc->score1 = 3;
    gc->score2 = 1;
    ui->SetScoreTxtPlayer(true);
    ui->SetScoreTxtPlayer(false);
    EXPECT_EQ(left->text, "3");
    EXPECT_EQ(right->text, "1");
    harness.Step();
    ExpectLabelsFit(ui->mode2PlayerPanel);
    Shots("pvp_hud");

    // Player 1 moves to the right: the right label shows player 1's score from now on.
    ui->ConvertScoreTxtMode2PlayerFollowControl();
    gc->score1 = 4;
    ui->SetScoreTxtPlayer(true);
    EXPECT_EQ(right->text, "4");
    // The left label keeps the old 3, because only player 1 was refreshed after the swap and that
    // write went to the right.
    EXPECT_EQ(left->text, "3");
}

TEST_F(TwoPlayerHudTest, TheEndPanelNamesTheWinnerOrADrawWithItsSound) {
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->otherSource);
    const ContentLanguage& words = LanguageManager::instance->Current();
    struct Case {
        int score1, headShot1, score2, headShot2;
        std::string notice;
        SoundAndAudioManager::Clip clip;
    };
    // Head shots differ in every case, yet the score alone decides: 2 against 2 is a draw even
    // though player 1 has one head shot more.
    for (const Case& c : {
             Case{5, 2, 3, 1, words.player + " 1 " + words.win, sound->endGameWin},
             Case{1, 0, 4, 3, words.player + " 2 " + words.win, sound->endGameWin},
             Case{2, 1, 2, 0, words.draw, sound->endGameDraw},
         }) {
        SCOPED_TRACE(c.notice);
        StartMatch();
        EndWith(c.score1, c.headShot1, c.score2, c.headShot2);
        EXPECT_TRUE(Shown(ui->endgamePvPPanel));
        EXPECT_EQ(TextOf(ui->noticeEndgameModePvP), c.notice);
        EXPECT_EQ(TextOf(ui->score1EndPvP), std::to_string(c.score1));
        EXPECT_EQ(TextOf(ui->headShot1EndPvP), std::to_string(c.headShot1));
        EXPECT_EQ(TextOf(ui->score2EndPvP), std::to_string(c.score2));
        EXPECT_EQ(TextOf(ui->headShot2EndPvP), std::to_string(c.headShot2));
        EXPECT_EQ(sound->otherSource->clip, c.clip);
        EXPECT_FALSE(sound->audioSourceBG->Enabled()) << "the music pauses on the end panel";
        ExpectLabelsFit(ui->endgamePvPPanel);
        // Hidden by hand so that the next case's check proves the panel was opened again.
        Show(ui->endgamePvPPanel, false);
    }
}

TEST_F(TwoPlayerHudTest, ReplayPlaysAgainAndHomeOrBackLeaveForTheMenu) {
    StartMatch();
    EndWith(3, 0, 1, 0);
    Press(ui->endgamePvPPanel, "replayButton");
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(ui->endgamePvPPanel));
    EXPECT_TRUE(Shown(ui->mode2PlayerPanel));
    EXPECT_EQ(TextOf(ui->scorePlayer1TxtMode2Player), "0");

    // No StartMatch here: the replay button has already put a match in progress, and this ends
    // that one.
    EndWith(3, 0, 1, 0);
    Press(ui->endgamePvPPanel, "menuButton");
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_FALSE(Shown(ui->endgamePvPPanel));
    EXPECT_FALSE(Shown(ui->mode2PlayerPanel));
    EXPECT_TRUE(Shown(ui->mainPanel));
    EXPECT_TRUE(Shown(ui->goldPanel));

    // The back button is pressed in mid-match, so this way out never passes through the end panel.
    StartMatch();
    Press(ui->mode2PlayerPanel, "backButton");
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_FALSE(Shown(ui->mode2PlayerPanel));
    EXPECT_TRUE(Shown(ui->mainPanel));
    EXPECT_TRUE(Shown(ui->goldPanel));
}

TEST_F(TwoPlayerHudTest, EveryLabelFitsInEachLanguage) {
    const char* names[] = {"en", "ru", "de"};
    // The index picks the language; the name only labels failures and screenshots, so the array
    // must keep the same order as the languages.
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        UseLanguage(language);
        StartMatch();
        EndWith(12, 4, 9, 6);
        ExpectLabelsFit(ui->endgamePvPPanel);
        Shots(std::string("pvp_end_") + names[language]);
        // Returns to the menu, where the next language's StartMatch begins.
        Press(ui->endgamePvPPanel, "menuButton");
    }
}

}  // namespace
}  // namespace kelvo::test
