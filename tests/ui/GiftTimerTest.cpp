// The free gift of the main menu: 5 minutes on a fresh save, then 10, 15 and 20 for good; not
// ready a second early; its coins paid through the coin counter.
#include "MainMenuTestScene.h"

#include <cmath>

#include "game/SaveKeys.h"

namespace kelvo::test {
namespace {

class GiftTimerTest : public MainMenuScene {
protected:
    void Tick(int seconds) {
        for (int i = 0; i < seconds; ++i) ui->SetTimeGiftText();
    }
};

TEST_F(GiftTimerTest, ClockLabelShowsMinutesAndSecondsLikeTheTwoPlayerClock) {
    const std::pair<int, const char*> cases[] = {
        {1, "00 01"}, {9, "00 09"}, {10, "00 10"}, {65, "01 05"}, {299, "04 59"},
        {300, "05 00"}, {599, "09 59"}, {600, "10 00"}, {1199, "19 59"}, {1200, "20 00"}};
    for (const auto& [seconds, label] : cases) EXPECT_EQ(UIManager::TimeTextGift(seconds), label);
}

TEST_F(GiftTimerTest, WaitsAreFiveTenFifteenThenTwentyMinutesForGood) {
    Load();
    ASSERT_EQ(ui->timeGift, 5);
    const int waits[] = {5, 10, 15, 20, 20, 20};
    for (size_t i = 0; i < std::size(waits); ++i) {
        SCOPED_TRACE(testing::Message() << "gift " << i + 1);
        const int wait = waits[i];
        EXPECT_EQ(ui->timeGift, wait);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::TimeOfGift), wait);
        // Paying the last gift took a few seconds of play, and the clock ran on meanwhile.
        const int played = int(std::ceil(PlayerPrefs::GetFloat(SaveKeys::TimeGift)));
        Tick(wait * 60 - 1 - played);
        EXPECT_EQ(ui->stateGift, UIManager::StateGift::Idle) << "a second early";
        EXPECT_EQ(TextOf(ui->timeGiftTxt), "00 01");
        EXPECT_EQ(ui->giftAnimName, "idle");
        EXPECT_FALSE(ui->giftButton->interactable);
        Tick(1);
        EXPECT_EQ(ui->stateGift, UIManager::StateGift::Open);
        EXPECT_EQ(TextOf(ui->timeGiftTxt), "00 00");
        EXPECT_EQ(ui->giftAnimName, "open");
        EXPECT_TRUE(ui->giftButton->interactable);

        const int gold = gc->gold;
        Click(ui->giftButton);
        // The button waits again at once, so a second tap pays nothing.
        EXPECT_EQ(ui->stateGift, UIManager::StateGift::Idle);
        ui->PressedGiftBtnMainPanel();
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeGift), 0);
        FinishGoldGift();
        const int paid = gc->gold - gold;
        EXPECT_GE(paid, 60);
        EXPECT_LE(paid, 98);
        EXPECT_EQ(paid % 2, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), gc->gold);
    }
}

TEST_F(GiftTimerTest, TheClockTicksOncePerSecondOfPlayAndOnlyTheMenuShowsIt) {
    Load();
    harness.StepSeconds(3.05f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeGift), 3);
    EXPECT_EQ(TextOf(ui->timeGiftTxt), "04 57");

    // Away from the menu the clock runs on; the label waits for the menu to come back.
    ui->PressedSettingBtnMainPanel();
    harness.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveKeys::TimeGift), 5);
    EXPECT_EQ(TextOf(ui->timeGiftTxt), "04 57");
    Click(ui->backButtonSettingPanel);
    EXPECT_EQ(TextOf(ui->timeGiftTxt), "04 55");
}

TEST_F(GiftTimerTest, ASavedClockCarriesOverARestart) {
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 1);
    PlayerPrefs::SetInt(SaveKeys::TimeOfGift, 15);
    PlayerPrefs::SetFloat(SaveKeys::TimeGift, 900);
    Load();
    EXPECT_EQ(ui->timeGift, 15);
    EXPECT_EQ(ui->stateGift, UIManager::StateGift::Open) << "the full wait was already played";
    EXPECT_EQ(TextOf(ui->timeGiftTxt), "00 00");
}

}  // namespace
}  // namespace kelvo::test
