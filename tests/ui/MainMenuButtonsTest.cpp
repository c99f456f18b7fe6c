// The main menu's buttons: the campaign button starts a match when a finger taps it, the online
// button opens the online lobby; the rate panel pays once when rating is rewarded.
#include "MainMenuTestScene.h"

#include "combat/StickMan.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "modes/OnlineDuelManager.h"
#include "modes/OnlineLobby.h"
#include "services/BridgeController.h"

namespace kelvo::test {
namespace {

// Loads the main menu and presses its buttons, with a simulated touch in the first test and
// through Click() in the others, then checks the panels shown, the values stored and the coins
// paid. Preferences written before Load() set the state the scene starts in; fields set on gc
// afterwards change only the running scene.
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

// The remote settings may ask for an interstitial before a match; none is ever shown, so the
// match starts in the frame the finger lifts.
TEST_F(MainMenuButtonsTest, WithTheInterstitialGateOnTheCampaignStartsInTheSameFrame) {
    PlayerPrefs::SetInt(SaveKeys::ShowAdsPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
    PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText());
    Load();
    ASSERT_TRUE(BridgeController::Get().IsShowAdsPlay());
    const Vec2 at = ScreenCentre(ui->mainPanel->Find("campaignButton"));
    harness.TouchDown(at);
    harness.Step();
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    harness.TouchUp(at);
    harness.Step();
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(ui->mainPanel));
}

TEST_F(MainMenuButtonsTest, TheOnlineButtonOpensTheOnlineLobby) {
    Load();
    Click(ui->onlineButton);
    EXPECT_EQ(gc->modePlay, Mode::PvAI);
    harness.Step(2);
    EXPECT_NE(OnlineLobby::instance, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), OnlineDuelManager::lobbyScene);
}

TEST_F(MainMenuButtonsTest, RatingPaysItsCoinsOnlyWhenTheSceneRewardsIt) {
    for (int rewarded : {1, 0}) {
        SCOPED_TRACE(rewarded);
        // Each round starts from a fresh save, so the coins and the IsRate mark of the rewarded
        // round cannot reach the unrewarded one.
        Fresh();
        Load();
        // This must be set before OpenRatePanel(), which shows one of the two texts according to
        // it.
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
