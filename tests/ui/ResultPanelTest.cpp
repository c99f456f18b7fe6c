// The campaign's result panels in the game scene: what the win and lose panels show, what opens
// first after a win, the 70-coin video, and the ways back to the menu or on to the next match.
#include <string>
#include <vector>

#include "ResultPanelRig.h"
#include "combat/OufitController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "ui/GoldGiftAnimation.h"
#include "ui/SkeletonGraphicAnimtion.h"

namespace kelvo::test {
namespace {

// Brings a campaign match to its end without a fight, then reads the result panel and presses its
// buttons by name. WinLevel and LoseLevel start the match through the UI, end it by direct calls
// and run one frame, so fields such as score, countPlay and the black-list range must be set
// before them. The play count decides whether the daily gift or the rate panel opens over a win,
// which is why many tests begin with a count of 2. Tests that play several matches go home or end
// the running one before the next begins.
class ResultPanelTest : public ResultSceneTest {
protected:
    // Plays a level up to the boss's fall and the end of the 3 s after it.
    void WinLevel(int level) {
        gc->level = level;
        ui->OnStartModeCampain();
        // Nobody has fought, so the player's health is still full and the win counts as flawless.
        // The call also raises gc->level by one, so after WinLevel(7) it is 8.
        m->OnEndWinGameCampain();
        harness.Step();
    }
    void LoseLevel(int level) {
        gc->level = level;
        ui->OnStartModeCampain();
        // A loss takes two calls, the UI's and then the manager's, while WinLevel makes only the
        // manager's. The level stays as it was, so a replay is at the same one.
        ui->OnLoseGameModeCampain();
        m->OnEndLoseGameCampain();
        harness.Step();
    }
    // The black list names the bosses of levels 6 to 9: outfit indexes and bow ids.
    void AnnounceBosses() {
        // A level's slot is its distance from startLv, so the four levels need four entries in
        // each list: level 6 takes outfit 3 with bow 4, level 9 outfit 7 with bow 2.
        gc->startLv = 6;
        gc->endLv = 9;
        ui->outfitBlackLists = {3, 11, 5, 7};
        ui->bowBlackLists = {4, 9, 12, 2};
    }
    // Makes a temporary copy of the outfit to read its component, and keeps the text in a string
    // of its own before the copy is destroyed. Any field name other than "idAnim" gives
    // nameOutfit, and an outfit without the component gives an empty string. The index is not
    // checked, so it must lie within outfitOfPlayers.
    std::string OutfitField(int index, const char* field) {
        Node* copy = m->outfitOfPlayers[size_t(index)]->Instantiate(nullptr);
        auto* outfit = copy->GetComponent<OufitController>();
        std::string value =
            outfit ? (std::string(field) == "idAnim" ? outfit->idAnim : outfit->nameOutfit)
                   : std::string();
        Destroy(copy);
        return value;
    }
};

TEST_F(ResultPanelTest, AWinShowsTheLevelJustWonTheRunningScoreAndTheNextBoss) {
    AnnounceBosses();
    gc->countPlay = 2;  // not the first match of the launch
    // Score and best score differ, so the label shows which of them the panel uses.
    gc->score = 420;
    gc->bestScore = 900;
    WinLevel(7);

    EXPECT_EQ(gc->level, 8);
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_TRUE(Shown(ui->endWinModeCampainPanel));
    EXPECT_FALSE(Shown(ui->endLoseModeCampainPanel));
    EXPECT_FALSE(Shown(ui->modeCampainPanel));
    EXPECT_TRUE(Shown(ui->watchAdsWinGame));
    // The panel keeps the level just played although gc->level has already moved on to 8.
    EXPECT_EQ(TextOf(ui->levelTxtEndWinGameModeCampain), "Level: 7");
    EXPECT_EQ(TextOf(ui->scoreTxtEndWinGameModeCampain), "420");
    EXPECT_EQ(TextOf(ui->titleEndWinGameModeCampain), LanguageManager::instance->Current().victory);
    // Untouched by the stand-in opponents: the flawless effect is on.
    EXPECT_TRUE(Shown(ui->fxWin));

    // Level 8 is slot 2 of the run: outfit 5 with bow 12.
    EXPECT_EQ(TextOf(ui->nameNextBossEndWinGameModeCampain), OutfitField(5, "nameOutfit"));
    ASSERT_TRUE(ui->animEndWinGame);
    auto* view = ui->animEndWinGame->node->GetComponent<SkeletonAnimation>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SkinName(), "set" + OutfitField(5, "idAnim"));
    EXPECT_TRUE(ui->animEndWinGame->isRun);

    harness.Step();
    ExpectLabelsFit(ui->endWinModeCampainPanel);
    Shots("win_en");
}

TEST_F(ResultPanelTest, AHurtWinnerGetsNoFlawlessEffect) {
    gc->countPlay = 2;
    gc->level = 3;
    ui->OnStartModeCampain();
    ASSERT_TRUE(m->player1);
    // One point below full health is the smallest wound that must turn the effect off.
    m->player1->curHp = m->player1->hp - 1;
    m->OnEndWinGameCampain();
    EXPECT_TRUE(Shown(ui->endWinModeCampainPanel));
    EXPECT_FALSE(Shown(ui->fxWin));
}

TEST_F(ResultPanelTest, TheFirstWinOfALaunchOpensTheDailyGiftAndEveryFifthTheRatePanel) {
    ASSERT_NE(DailyBonusManager::instance, nullptr);
    struct Case {
        int countPlayBefore;
        bool dailyGift;
        bool ratePanel;
    };
    // The counts are those before the match, which adds one: 0 becomes the first play, 4 the
    // fifth, and 5 the sixth, where neither panel opens.
    for (const Case& c : {Case{0, true, false}, Case{4, false, true}, Case{5, false, false}}) {
        SCOPED_TRACE(c.countPlayBefore);
        // A black-list run that goes on past the level, so only the launch count decides.
        gc->startLv = 1;
        gc->endLv = 50;
        // Clears the stored gift state in each round; otherwise the gift taken into account in the
        // first round could decide the later ones instead of the play count.
        PlayerPrefs::SetInt(SaveKeys::Day, 0);
        PlayerPrefs::SetInt(SaveKeys::IsFirstGetGift, 0);
        // Panels left open by the round before would be mistaken for ones opened by this win.
        Show(ui->ratePanel, false);
        Show(DailyBonusManager::instance->dailyBonusPanel, false);
        gc->countPlay = c.countPlayBefore;
        WinLevel(4);
        // The gift comes only after its check delay, so the wait goes slightly past it.
        harness.StepSeconds(DailyBonusManager::kCheckDelay + 0.1f);
        EXPECT_TRUE(Shown(ui->endWinModeCampainPanel));
        EXPECT_EQ(Shown(DailyBonusManager::instance->dailyBonusPanel), c.dailyGift);
        EXPECT_EQ(Shown(ui->ratePanel), c.ratePanel);
    }
}

TEST_F(ResultPanelTest, TheFirstWinOpensTheDailyGiftEvenAtTheEndOfABlackListRun) {
    // The run ends with the level being won, so the win moves the level to 5, past the range. The
    // gift has to open in that case as well.
    gc->startLv = 2;
    gc->endLv = 4;
    gc->countPlay = 0;
    WinLevel(4);
    harness.StepSeconds(DailyBonusManager::kCheckDelay + 0.1f);
    EXPECT_TRUE(Shown(DailyBonusManager::instance->dailyBonusPanel));
    Shots("daily_over_win");
}

TEST_F(ResultPanelTest, ALossShowsTheBestScoreNotTheLostMatchsScore) {
    gc->countPlay = 2;
    // The lost match's 40 and the best of 300 differ, so the label cannot pass by showing the
    // wrong one.
    gc->score = 40;
    gc->bestScore = 300;
    LoseLevel(8);
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_TRUE(Shown(ui->endLoseModeCampainPanel));
    EXPECT_FALSE(Shown(ui->modeCampainPanel));
    EXPECT_TRUE(Shown(ui->watchAdsLoseGame));
    EXPECT_EQ(TextOf(ui->scoreTxtEndLoseGameModeCampain), "300");
    EXPECT_EQ(TextOf(ui->levelTxtEndLoseGameModeCampain), "Level: 8");
    // The loss clears the running score.
    EXPECT_EQ(gc->score, 0);
    harness.Step();
    ExpectLabelsFit(ui->endLoseModeCampainPanel);
    Shots("lose_en");
}

TEST_F(ResultPanelTest, TheCoinVideoPaysSeventyOnceThroughTheCoinCounter) {
    struct Case {
        const char* what;
        bool win;
    };
    for (const Case& c : {Case{"win panel", true}, Case{"lose panel", false}}) {
        SCOPED_TRACE(c.what);
        gc->countPlay = 2;
        if (c.win)
            WinLevel(3);
        else
            LoseLevel(3);
        const Handle<Node> panel = c.win ? ui->endWinModeCampainPanel : ui->endLoseModeCampainPanel;
        const Handle<Node> video = c.win ? ui->watchAdsWinGame : ui->watchAdsLoseGame;
        // Read anew in each round, because the win round has already added 70 coins and one
        // watched video by the time the lose round starts.
        const int gold = gc->gold;
        const int watched = PlayerPrefs::GetInt(SaveKeys::WatchAds);
        ASSERT_TRUE(Shown(video));

        // The button is looked up by its own node's name, so the same line serves both panels.
        Press(panel, video->name.c_str());
        EXPECT_FALSE(Shown(video));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), watched + 1);
        EXPECT_TRUE(Shown(ui->EffectGoldGiftPanel));
        EXPECT_EQ(TextOf(ui->goldAddEffectGoldGift), "+70");
        EXPECT_EQ(gc->gold, gold) << "nothing until the gift panel's animation ends";

        // A second press of the (hidden) button pays nothing more.
        ui->PressedAdsBtnWinGameModeCampain();
        ui->PressedAdsBtnLoseGameModeCampain();
        // Waits out the whole gift animation and a second more, so a second payment would have
        // time to show up.
        harness.StepSeconds(ui->EffectGoldGiftPanel->GetComponent<GoldGiftAnimation>()->Length() +
                            1);
        EXPECT_EQ(gc->gold, gold + 70);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), gold + 70);
        EXPECT_EQ(TextOf(ui->goldTxtMainPanel), std::to_string(gold + 70));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), watched + 1);
        // No gift may be left waiting, or its coins would arrive during the next round.
        EXPECT_EQ(ui->PendingGoldGifts(), 0);
        ui->PressedHomeWinGameModeCampain();
    }
}

TEST_F(ResultPanelTest, AVideoNotWatchedPaysNothingAndKeepsTheButton) {
    // Undoes what the fixture's SetUp switched on, so the video no longer pays at once.
    BridgeController::Get().testGame = false;
    gc->countPlay = 2;
    LoseLevel(3);
    Press(ui->endLoseModeCampainPanel, "watchAdsLoseGame");
    // Three seconds leave room for a late reward to appear before the checks that nothing was
    // paid.
    harness.StepSeconds(3);
    EXPECT_TRUE(Shown(ui->watchAdsLoseGame));
    EXPECT_FALSE(Shown(ui->EffectGoldGiftPanel));
    EXPECT_EQ(gc->gold, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), 0);
}

TEST_F(ResultPanelTest, MenuButtonsGoHomeAndPlayButtonsStartTheNextMatch) {
    struct Case {
        const char* what;
        bool win;
        const char* button;
        StateGame state;
        int level;  // the level the next match is played at
    };
    // A win at level 5 moves on to 6, while a loss stays at 5, whichever button is pressed.
    for (const Case& c : {
             Case{"win, menu", true, "menuButton", StateGame::StartGame, 6},
             Case{"win, next level", true, "nextButton", StateGame::RunningGame, 6},
             Case{"loss, menu", false, "menuButton", StateGame::StartGame, 5},
             Case{"loss, replay", false, "replayButton", StateGame::RunningGame, 5},
         }) {
        SCOPED_TRACE(c.what);
        gc->countPlay = 2;
        // A range from 1 to 50 keeps the end of a black-list run out of all four cases.
        gc->startLv = 1;
        gc->endLv = 50;
        if (c.win)
            WinLevel(5);
        else
            LoseLevel(5);
        const Handle<Node> panel = c.win ? ui->endWinModeCampainPanel : ui->endLoseModeCampainPanel;
        ASSERT_EQ(gc->stateGame, StateGame::EndGame);
        Press(panel, c.button);
        harness.Step();
        EXPECT_EQ(gc->stateGame, c.state);
        EXPECT_FALSE(Shown(panel));
        const bool playing = c.state == StateGame::RunningGame;
        EXPECT_EQ(Shown(ui->modeCampainPanel), playing);
        EXPECT_EQ(Shown(ui->mainPanel), !playing);
        EXPECT_EQ(bool(m->player1), playing);
        // One match at a time: the player and one archer, or nobody.
        EXPECT_EQ(m->characterTF->ChildCount(), playing ? 2 : 0);
        EXPECT_TRUE(Shown(ui->goldPanel));
        EXPECT_EQ(gc->level, c.level);
        if (playing) {
            EXPECT_EQ(TextOf(ui->levelTxtModeCampainPanel), "Level " + std::to_string(c.level));
            // Ends the match that the button started, so the next case does not begin on top of a
            // running one.
            m->OnEndLoseGameCampain();
            harness.Step();
        }
    }
}

TEST_F(ResultPanelTest, EveryLabelFitsInEachLanguage) {
    gc->countPlay = 2;
    const char* names[] = {"en", "ru", "de"};
    // The index is the game's language number, so the names must stay in that order.
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        // The language is switched before the match, so the panels are filled with its words when
        // they open.
        UseLanguage(language);
        WinLevel(12);
        harness.Step();
        ExpectLabelsFit(ui->endWinModeCampainPanel);
        Shots(std::string("win_") + names[language]);
        // Goes back to the menu between the two results, so the loss starts from there and not
        // from an open win panel.
        ui->PressedHomeWinGameModeCampain();
        LoseLevel(12);
        harness.Step();
        ExpectLabelsFit(ui->endLoseModeCampainPanel);
        Shots(std::string("lose_") + names[language]);
        ui->PressedHomeLoseGameModeCampain();
    }
}

}  // namespace
}  // namespace kelvo::test
