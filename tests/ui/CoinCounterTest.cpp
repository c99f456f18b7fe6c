// The coin counter: every credit and spend changes and stores the balance at once, and the
// counter then counts from the old balance to the new one.
#include <climits>

#include "UiRig.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"

namespace kelvo::test {
namespace {

// These cases change the coin balance through `RunEffectGold` and compare the three places it
// lives: `gc`, the saved keys and the label on screen. The first two must be right as soon as the
// call returns, while the label catches up only as the harness steps. `SetGold` brings all three
// into agreement first, so any difference seen later comes from the count under test.
class CoinCounterTest : public UiTest {
protected:
    void SetGold(int gold, int maxGold) {
        gc->gold = gold;
        gc->maxGold = maxGold;
        PlayerPrefs::SetInt(SaveKeys::Gold, gold);
        PlayerPrefs::SetInt(SaveKeys::MaxGold, maxGold);
        ui->SetGoldTxtMainPanel(gold);
    }
};

struct CountCase {
    const char* name;
    int startGold;
    int coinAdd;
    std::vector<int> steps;  // what each step adds to the counter
};

class CoinCountTest : public CoinCounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCountTest, StoresAtOnceAndCountsFromTheOldBalance) {
    const CountCase& c = GetParam();
    // The best balance starts well above the current one to show that a credit is added to it: 25
    // coins on a balance of 0 make it 525, though the balance itself is only 25.
    SetGold(c.startGold, 500);
    ui->RunEffectGold(c.coinAdd, true);

    const int newGold = c.startGold + c.coinAdd;
    const int newMax = c.coinAdd > 0 ? 500 + c.coinAdd : 500;
    EXPECT_EQ(gc->gold, newGold);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), newGold) << "stored before the count starts";
    EXPECT_EQ(gc->maxGold, newMax);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), newMax) << "spending never lowers it";

    // Half a second is twice what the longest count needs, ten steps of 25 milliseconds.
    const std::vector<int> readings = CounterReadings(0.5f);
    std::vector<int> added;
    int previous = c.startGold;
    for (int shown : readings) {
        added.push_back(shown - previous);
        previous = shown;
    }
    EXPECT_EQ(added, c.steps);
    EXPECT_EQ(goldLabel->text, std::to_string(newGold));
}

// A step is a tenth of the change, at least 1 for a credit, and the tenth step takes the
// remainder: 25 gives nine steps of 2 and a last one of 7, and -37 nine of -3 and a last one of
// -10. A credit of 3 ends after three steps. A spend of 5 has a tenth of 0, so nothing is left to
// count.
INSTANTIATE_TEST_SUITE_P(
    Balances, CoinCountTest,
    ::testing::Values(
        CountCase{"Credit25", 0, 25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        CountCase{"Credit3", 10, 3, {1, 1, 1}},
        CountCase{"Credit10", 0, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        CountCase{"Spend100", 150, -100, {-10, -10, -10, -10, -10, -10, -10, -10, -10, -10}},
        CountCase{"Spend37", 40, -37, {-3, -3, -3, -3, -3, -3, -3, -3, -3, -10}},
        CountCase{"Spend5", 40, -5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinCounterTest, StepsComeEvery25Milliseconds) {
    SetGold(0, 0);
    ui->RunEffectGold(30, true);
    harness.Step(1, 0.024f);
    EXPECT_EQ(goldLabel->text, "0");
    // This brings the total to 26 milliseconds, just past the first step, which adds a tenth of
    // 30.
    harness.Step(1, 0.002f);
    EXPECT_EQ(goldLabel->text, "3");
    harness.Step(1, 0.025f);
    EXPECT_EQ(goldLabel->text, "6");
}

TEST_F(CoinCounterTest, ASmallSpendShowsTheNewBalanceAtOnce) {
    SetGold(40, 40);
    ui->RunEffectGold(-5, true);
    EXPECT_EQ(goldLabel->text, "35");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 35);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 40);
}

TEST_F(CoinCounterTest, CountsRunningTogetherEachCountFromTheBalanceTheyFound) {
    ui->RunEffectGold(20, true);
    ui->RunEffectGold(30, true);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 50);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 50);
    harness.Step(1, 0.025f);
    // Both counts write the same label and the later one writes last: the first shows 2, then the
    // second 20 + 3.
    EXPECT_EQ(goldLabel->text, "23") << "the second count starts from 20";
    harness.StepSeconds(0.5f);
    EXPECT_EQ(goldLabel->text, "50");
    EXPECT_EQ(gc->gold, 50);
}

TEST_F(CoinCounterTest, EveryStepClinksOnTheCoinSourceOnlyWithEffectSoundsOn) {
    ui->RunEffectGold(3, true);
    harness.Step(1, 0.025f);
    EXPECT_EQ(coinSource->clip, sound->coinAdd);
    EXPECT_TRUE(coinSource->IsPlaying());

    // The first count has to run out before the source is stopped, or a late step would start the
    // clip again.
    harness.StepSeconds(1);
    coinSource->Stop();
    gc->music = 0;
    ui->RunEffectGold(3, true);
    harness.Step(1, 0.025f);
    EXPECT_FALSE(coinSource->IsPlaying());
    EXPECT_EQ(goldLabel->text, "4") << "the count goes on silently";
}

TEST_F(CoinCounterTest, ABalanceAtTheLimitDoesNotWrapAround) {
    // Only 5 of the 100 coins fit, so the balance and the best balance both stop at the largest
    // int.
    SetGold(INT_MAX - 5, INT_MAX - 5);
    ui->RunEffectGold(100, true);
    EXPECT_EQ(gc->gold, INT_MAX);
    EXPECT_EQ(gc->maxGold, INT_MAX);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(goldLabel->text, std::to_string(INT_MAX));
}

TEST_F(CoinCounterTest, WithoutSavedProgressNothingIsCountedAndTheLogSaysSo) {
    // The step lets the destruction take effect before the credit is tried.
    Destroy(gc->node);
    harness.Step();
    Log::StartCapture();
    ui->RunEffectGold(10, true);
    EXPECT_TRUE(Log::CapturedContains("could not be counted"));
    Log::StopCapture();
    // A missing key and a stored 0 both pass, since either means that none of the 10 coins was
    // saved.
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::Gold) && PlayerPrefs::GetInt(SaveKeys::Gold) != 0);
}

}  // namespace
}  // namespace kelvo::test
