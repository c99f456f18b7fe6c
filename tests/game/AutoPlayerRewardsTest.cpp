// The built-in player on the reward panels, from a fresh save over two opening days: each day it
// takes the whole video chain, claims the missions it has done, and closes a black list with its
// wheel, all by taps on the real buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneRig.h"

#include "game/AutoPlayer.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"

namespace kelvo {
namespace {

struct DayPlayed {
    int videos = 0;
    int claims = 0;
    bool wheelSpun = false;
    bool wheelPaid = false;
};

/// Loads the game on the stored save and lets the built-in player play one opening day until
/// it has taken the chain, claimed a mission and closed a black list, or `seconds` pass.
DayPlayed PlayADay(uint64_t seed, const char* weekday, float seconds) {
    DayPlayed day;
    Harness harness(seed);
    test::GameSceneRig rig;
    if (!rig.Load(harness)) return day;
    AutoPlayer autoplay("campaign");
    Log::StartCapture();
    const int startLevel = PlayerPrefs::GetInt(SaveKeys::Level);
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        autoplay.BeforeFrame();
        harness.Step();
        const std::vector<int> states = PrefsArray::GetIntArray(weekday);
        day.claims = int(std::count(states.begin(), states.end(), 2));
        day.videos = PlayerPrefs::GetInt(SaveKeys::CountWatchAdsBonus);
        day.wheelSpun = Log::CapturedContains("EndRandomGiftCompleteBlackList:");
        // A paid prize brings the back button; leaving the panel goes home.
        day.wheelPaid =
            day.wheelSpun && rig.ui && !rig.ui->awaitingPayment &&
            !(rig.ui->completeBlackListPanel && rig.ui->completeBlackListPanel->ActiveSelf());
        if (day.videos == 5 && day.claims > 0 && day.wheelPaid &&
            PlayerPrefs::GetInt(SaveKeys::Level) > startLevel)
            break;
    }
    Log::StopCapture();
    Template::ClearCache();
    return day;
}

TEST(AutoPlayerRewardsTest, OverTwoDaysItTakesTheChainClaimsMissionsAndSpinsTheWheel) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
    const DayPlayed first = PlayADay(3, SaveKeys::Day1, 240);
    EXPECT_EQ(first.videos, 5) << "the whole video chain of the first day";
    EXPECT_GT(first.claims, 0) << "missions of weekday 1 claimed";
    EXPECT_TRUE(first.wheelSpun) << "a black list closed with its wheel";
    EXPECT_TRUE(first.wheelPaid);

    // The next opening day: the chain starts again and weekday 2's missions are the day's.
    PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText(-1));
    const DayPlayed second = PlayADay(4, SaveKeys::Day2, 240);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::DayMission), 2);
    EXPECT_EQ(second.videos, 5) << "the chain of the second day";
    EXPECT_GT(second.claims, 0) << "missions of weekday 2 claimed";
    EXPECT_TRUE(second.wheelSpun);
    PlayerPrefs::UseMemory();
}

}  // namespace
}  // namespace kelvo
