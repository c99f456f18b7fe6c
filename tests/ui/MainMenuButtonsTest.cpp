// The main menu's buttons: the campaign button starts a match when a finger taps it; buttons
// of panels not open to players yet say so in the player's language; the rate panel pays once
// when rating is rewarded.
#include "MainMenuTestScene.h"

#include "combat/StickMan.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"

namespace kelvo::test {
namespace {

class MainMenuButtonsTest : public MainMenuScene {};

TEST_F(MainMenuButtonsTest, TappingTheCampaignButtonStartsAMatch) {
    // Today's start has been seen already: no panel of the day covers the menu.
    PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
    PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText());
    Load();
    Node* button = ui->mainPanel->Find("campaignButton");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(ui->campaignButton.Get(), button->GetComponent<Button>());
    const Vec2 at = ScreenCentre(button);
    harness.TouchDown(at);
    harness.Step();
    harness.TouchUp(at);
    harness.Step(3);

    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(ui->mainPanel));
    EXPECT_FALSE(Shown(ui->bgMainPanel));
    Manager* m = Manager::instance;
    ASSERT_TRUE(m->player1) << "the player's fighter stands";
    int opponents = 0;
    for (const auto& child : m->characterTF->Children())
        if (auto* s = child->GetComponent<StickMan>(); s && !s->isPlayer) ++opponents;
    EXPECT_GE(opponents, 1);
}

TEST_F(MainMenuButtonsTest, ButtonsOfPanelsStillToComeShowTheNoticeInTheCurrentLanguage) {
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 1);
    PlayerPrefs::SetInt(SaveKeys::Language, 2);
    Load();
    ASSERT_NE(lm, nullptr);
    const std::string comingSoon = lm->Current().comingSoon;
    ASSERT_FALSE(comingSoon.empty());
    ASSERT_NE(comingSoon, BuiltInEnglish().comingSoon);
    const Handle<Button>* buttons[] = {&ui->onlineButton};
    for (const Handle<Button>* b : buttons) {
        SCOPED_TRACE((*b) ? (*b)->node->name : "missing");
        Click(*b);
        EXPECT_TRUE(Shown(ui->notice));
        EXPECT_EQ(TextOf(ui->noticeTxt), comingSoon);
        EXPECT_EQ(gc->stateGame, StateGame::StartGame) << "nothing starts";
        Click(ui->okNoticeButton);
        harness.StepSeconds(0.3f);  // the notice pops out over a quarter of a second
        EXPECT_FALSE(Shown(ui->notice));
        EXPECT_TRUE(Shown(ui->mainPanel));
    }
}

TEST_F(MainMenuButtonsTest, RatingPaysItsCoinsOnlyWhenTheSceneRewardsIt) {
    for (int rewarded : {1, 0}) {
        SCOPED_TRACE(rewarded);
        Fresh();
        Load();
        gc->coThuongRate = rewarded;
        const int gold = gc->gold;
        ui->OpenRatePanel();
        EXPECT_TRUE(Shown(ui->ratePanel));
        EXPECT_EQ(Shown(ui->txtCoThuong), rewarded == 1);
        EXPECT_EQ(Shown(ui->txtKoThuong), rewarded == 0);
        Click(ui->rateNowButton);
        harness.StepSeconds(1);
        EXPECT_FALSE(Shown(ui->ratePanel));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRate), 1);
        EXPECT_EQ(gc->gold, gold + (rewarded ? UIManager::kCoinsForRate : 0));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), gc->gold);
    }
}

TEST_F(MainMenuButtonsTest, LaterClosesTheRatePanelAndChangesNothing) {
    Load();
    const int gold = gc->gold;
    ui->OpenRatePanel();
    Click(ui->laterButton);
    harness.Step();
    EXPECT_FALSE(Shown(ui->ratePanel));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRate), 0);
    EXPECT_EQ(gc->gold, gold);
}

}  // namespace
}  // namespace kelvo::test
