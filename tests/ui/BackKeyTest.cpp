// Escape and a phone's back key: on the top-most shown panel that names a back control, the key
// taps that control as a finger would; anywhere else it does nothing.
#include <string>
#include <vector>

#include "ResultPanelRig.h"

#include "meta/DailyBonusManager.h"
#include "platform/render/Keyboard.h"
#include "platform/ui/BackControl.h"
#include "ui/LeaderBoardUI.h"

namespace kelvo::test {
namespace {

class BackKeyTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        // A fresh save's first day opens the video bonus over the menu; the player closes it.
        if (BackControl* bonus = BackOf("watchAdsBonusPanel"); bonus && Shown(bonus->node)) {
            ui->PressedBackWatchAdsBonusPanel();
            harness.Step(30);
        }
    }
    void PressEscape() {
        Keyboard::InjectKey(Key::Escape, true);
        harness.Step();
        Keyboard::InjectKey(Key::Escape, false);
        harness.Step();
    }
    /// The back control of the panel node named `panel` (or at that path), shown or not.
    BackControl* BackOf(const std::string& panel) {
        for (BackControl* b : Engine::Get().FindAll<BackControl>(true))
            if (b->node->name == panel || b->node->Path() == panel) return b;
        return nullptr;
    }
    /// Counts the clicks its back control takes from now on.
    int* CountClicks(BackControl* back) {
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        Button* button = back->button ? back->button->GetComponent<Button>() : nullptr;
        EXPECT_NE(button, nullptr) << back->node->Path();
        if (button) button->onClick.AddListener([counter] { ++*counter; });
        return counter.get();
    }
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(BackKeyTest, EscapeTapsTheBackControlOfEachPanelAndOnlyIt) {
    // The panels and what their back control does, as a tap on it does.
    struct Case {
        const char* panel;
        const char* control;
        Handle<Node> UIManager::*shownAfter;  // nullptr: only the panel closes
    };
    const Case cases[] = {
        {"settingPanel", "backButton", &UIManager::mainPanel},
        {"ratePanel", "laterButton", nullptr},
        {"notice", "okButton", nullptr},
        {"endWinModeCampainPanel", "menuButton", &UIManager::mainPanel},
        {"endLoseModeCampainPanel", "menuButton", &UIManager::mainPanel},
        {"endgamePvPPanel", "menuButton", &UIManager::mainPanel},
        {"mode2PlayerPanel", "backButton", &UIManager::mainPanel},
        {"dailyBonusPanel", "okButton", nullptr},
        {"blackListPanel", "backBtn", nullptr},
        {"dailyMissionPanel", "backBtn", nullptr},
        {"watchAdsBonusPanel", "backBtn", nullptr},
        {"getVideoRewardPanel", "noThanks", nullptr},
        {"recompensePanel", "okButton", nullptr},
        {"noelRewardPanel", "backBtn", nullptr},
        {"Canvas/registryPanel/view", "backButton", nullptr},
    };
    auto* daily = Engine::Get().FindFirst<DailyBonusManager>(true);
    ASSERT_NE(daily, nullptr);
    // Not the launch's first match: leaving the two-player match opens no daily gift over the
    // panels that follow.
    gc->countPlay = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        BackControl* back = BackOf(c.panel);
        ASSERT_NE(back, nullptr) << "the panel names no back control";
        ASSERT_TRUE(back->button);
        EXPECT_EQ(back->button->name, c.control);
        Show(ui->mainPanel, false);
        if (std::string(c.panel) == "dailyMissionPanel")
            daily->PressedBtnMissionMainPanel();  // opening wires its buttons
        else
            Show(back->node, true);
        harness.Step();
        int* clicks = CountClicks(back);
        PressEscape();
        EXPECT_EQ(*clicks, 1);
        harness.StepSeconds(0.3f);  // a popup pops out over a quarter of a second
        if (c.shownAfter) {
            EXPECT_TRUE(Shown(ui->*c.shownAfter));
        }
        EXPECT_FALSE(Shown(back->node)) << "the panel closed as a tap closes it";
        Show(back->node, false);
        harness.Step(30);  // the panel's own closing tweens and routines run out
    }
}

TEST_F(BackKeyTest, OnTheLeaderboardTheKeyLeavesTheBoardThenTheProfile) {
    auto* board = Engine::Get().FindFirst<LeaderBoardUI>(true);
    ASSERT_NE(board, nullptr);
    board->OnStartProfile();
    board->PressedBoardBtn();
    harness.Step();
    ASSERT_TRUE(Shown(board->boardPage));
    PressEscape();
    EXPECT_FALSE(Shown(board->boardPage));
    EXPECT_TRUE(Shown(board->profilePage));
    EXPECT_TRUE(Shown(board->panel));
    PressEscape();
    EXPECT_FALSE(Shown(board->panel));
}

TEST_F(BackKeyTest, AHiddenOrDisabledBackControlAndTheMainMenuIgnoreTheKey) {
    ASSERT_TRUE(Shown(ui->mainPanel));
    PressEscape();
    EXPECT_TRUE(Shown(ui->mainPanel)) << "the main menu has no back";

    Show(ui->mainPanel, false);
    Show(ui->settingPanel, true);
    harness.Step();
    BackControl* back = BackOf("settingPanel");
    ASSERT_NE(back, nullptr);
    int* clicks = CountClicks(back);
    Node* button = back->button.Get();
    button->SetActive(false);
    PressEscape();
    EXPECT_EQ(*clicks, 0);
    EXPECT_TRUE(Shown(ui->settingPanel));
    button->SetActive(true);
    button->GetComponent<Button>()->interactable = false;
    PressEscape();
    EXPECT_EQ(*clicks, 0);
    EXPECT_TRUE(Shown(ui->settingPanel)) << "nor is the key passed to a panel below";
    button->GetComponent<Button>()->interactable = true;
    PressEscape();
    EXPECT_EQ(*clicks, 1);
    EXPECT_FALSE(Shown(ui->settingPanel));
}

TEST_F(BackKeyTest, OnlyThePanelOnTopTakesTheKey) {
    Show(ui->mainPanel, false);
    Show(ui->settingPanel, true);
    ui->ShowComingSoon();  // the notice comes up over the settings
    harness.Step();
    ASSERT_TRUE(Shown(ui->notice));
    int* settingsBack = CountClicks(BackOf("settingPanel"));
    PressEscape();
    harness.StepSeconds(0.3f);  // the notice pops out
    EXPECT_FALSE(Shown(ui->notice));
    EXPECT_TRUE(Shown(ui->settingPanel));
    EXPECT_EQ(*settingsBack, 0);
    PressEscape();
    EXPECT_EQ(*settingsBack, 1);
    EXPECT_FALSE(Shown(ui->settingPanel));
    EXPECT_TRUE(Shown(ui->mainPanel));
}

TEST_F(BackKeyTest, EveryBackControlInTheSceneNamesAButton) {
    const std::vector<BackControl*> all = Engine::Get().FindAll<BackControl>(true);
    EXPECT_GE(all.size(), 8u);
    for (BackControl* b : all) {
        ASSERT_TRUE(b->button) << b->node->Path();
        EXPECT_NE(b->button->GetComponent<Button>(), nullptr) << b->node->Path();
    }
}

}  // namespace
}  // namespace kelvo::test
