// The built-in player in the stores, through injected touches only, on the real game scene:
// with coins to spend it unlocks, equips and upgrades in both stores, then plays on; with
// nothing to buy it never opens a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameSceneRig.h"

#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "game/Mode.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Harness.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"
#include "meta/DailyBonusManager.h"

namespace kelvo {
namespace {

struct ShoppingRun {
    AutoPlayer autoplay;
    bool matchStarted = false;
};

/// Loads the menu over a played save holding `gold` coins and `bows`, and lets the built-in
/// player act until a match starts or `seconds` pass.
void Shop(ShoppingRun& run, int gold, const std::vector<int>& bows, float seconds = 60) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 3);
    PlayerPrefs::SetInt(SaveKeys::Gold, gold);
    // The played save has had its one-time compensation gift, so its coins are only `gold`.
    PlayerPrefs::SetInt(SaveKeys::IsReceiveRecompense, 1);
    // Today's start was seen and the Christmas gift taken: no video chain or gift adds coins.
    PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
    PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText());
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 1);
    // ...and the day's missions are claimed and its five bonus videos watched.
    PrefsArray::SetIntArray(SaveKeys::Day1, {2, 2, 2, 2, 2, 2});
    PlayerPrefs::SetInt(SaveKeys::DayMission, 1);
    PlayerPrefs::SetInt(SaveKeys::CountWatchAdsBonus, 5);
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, bows);
    Harness harness(1);
    test::GameSceneRig rig;
    ASSERT_TRUE(rig.Load(harness));
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        run.autoplay.BeforeFrame();
        harness.Step();
        if (rig.gc->stateGame == StateGame::RunningGame) {
            run.matchStarted = true;
            break;
        }
    }
}

TEST(AutoShopperTest, WithCoinsItUnlocksEquipsAndUpgradesInBothStoresThenPlaysOn) {
    ShoppingRun run;
    Shop(run, 5000, {0, 0, 0, 0});
    const AutoShopper& shopper = run.autoplay.Shopper();
    EXPECT_EQ(shopper.StoreVisits(), 2);
    EXPECT_EQ(shopper.UnlocksPaid(), 2) << "one random unlock in each store";
    EXPECT_EQ(shopper.Equipped(), 2) << "Equip on both announcements";
    EXPECT_GE(shopper.UpgradesPressed(), 2) << "the bow with four pieces, and the worn outfit";
    EXPECT_TRUE(run.matchStarted) << "it leaves the stores and plays";
    EXPECT_LT(PlayerPrefs::GetInt(SaveKeys::Gold), 5000);
    EXPECT_FALSE(PrefsArray::GetIntArray(SaveKeys::OutfitUnlocked).empty());
    EXPECT_GE(PlayerPrefs::GetInt(SaveKeys::CurOutfit), 0) << "the won outfit is worn";
    const std::vector<int> levels = PrefsArray::GetIntArray(SaveKeys::BowLevel);
    EXPECT_FALSE(std::all_of(levels.begin(), levels.end(), [](int l) { return l == 0; }));
    Template::ClearCache();
}

TEST(AutoShopperTest, WithNothingToBuyItGoesStraightToTheMatch) {
    ShoppingRun run;
    Shop(run, 0, {0});
    EXPECT_EQ(run.autoplay.Shopper().StoreVisits(), 0);
    EXPECT_TRUE(run.matchStarted);
    Template::ClearCache();
}

}  // namespace
}  // namespace kelvo
