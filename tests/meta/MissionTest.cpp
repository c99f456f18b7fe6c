// The mission week in the game scene: the start of each day (counter, plans, resets), the plan
// draws, the row texts, claims, the score toward the weekly prize and the prize itself.
#include <algorithm>
#include <string>
#include <vector>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/DailyMission.h"
#include "platform/Random.h"
#include "ui/ResultPanelRig.h"
#include "ui/UpgradeManager.h"

namespace kelvo::test {
namespace {

TEST(MissionPlansTest, ShippedPlansKeepTheRulesTheGameReliesOn) {
    Log::StartCapture();
    const MissionPlans plans = MissionPlans::Load();
    EXPECT_TRUE(Log::StopCapture().empty());
    ASSERT_EQ(plans.dataMissions.size(), 7u);
    ASSERT_EQ(plans.weekMissions.size(), 6u);
    for (const DataMission& day : plans.dataMissions) {
        ASSERT_EQ(day.mission.size(), 6u);
        // Place 5 is the mission that counts the other five, so its position is part of the rules.
        EXPECT_EQ(day.mission[5].dailyMission, DailyMission::CompleteAllMission);
        for (const auto& m : day.mission) {
            EXPECT_TRUE(IsFirstWeekType(m.dailyMission));
            ASSERT_EQ(m.mission.size(), 3u) << m.mission[0];
            for (const std::string& t : m.mission) EXPECT_FALSE(t.empty());
        }
    }
    // The first kBowGroups variants of pool 1 have to be the bow missions, because a drawn variant
    // below kBowGroups is also used as the index of its bow group.
    for (int v = 0; v < kBowGroups; ++v)
        EXPECT_EQ(plans.weekMissions[1].contentWeekMissions[size_t(v)].dailyMission,
                  DailyMission::UnlockBow);
    for (const WeekMission& pool : plans.weekMissions)
        for (const auto& m : pool.contentWeekMissions) EXPECT_TRUE(IsWeeklyType(m.dailyMission));
    EXPECT_EQ(plans.Check(), "");

    // A plan that breaks a rule is refused whole, with the reason.
    MissionPlans broken = plans;
    // The swap moves the complete-all mission to place 0, so place 5 no longer holds it.
    std::swap(broken.dataMissions[2].mission[0], broken.dataMissions[2].mission[5]);
    EXPECT_NE(broken.Check().find("place 5"), std::string::npos);
}

class MissionTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        daily = DailyBonusManager::instance;
        ASSERT_NE(daily, nullptr);
        // Hidden first, because a test looks at whether the start of a day opens it.
        Show(ui->watchAdsBonusPanel, false);
    }
    // The game was last opened `days` days ago with the mission counter at `dayMission`.
    void LastOpened(int days, int dayMission) {
        PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
        PlayerPrefs::SetInt(SaveKeys::DayMission, dayMission);
        PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DailyBonusManager::DayText(-days));
    }
    // One state per place, with day counted from 0: 0 is not done, 1 done but not claimed, 2
    // claimed.
    std::vector<int> States(int day) const { return DailyBonusManager::StatesOf(day); }
    DailyBonusManager* daily = nullptr;
};

TEST_F(MissionTest, StartOfDayCountsOpeningDaysDrawsPlansAndResetsTheDay) {
    struct Case {
        const char* name;
        bool fresh;
        int daysAgo, dayMission;
        bool withPlan;
        int wantDayMission;
        bool newDay, draws;
    };
    // The counter goes up by one per day on which the game is opened, however long the gap. A plan
    // is drawn when a new week of seven begins: (8 - 1) % 7 and (15 - 1) % 7 are 0, while 9 gives
    // 1. A counter past the first week without a saved plan goes back to 8 and draws at once, even
    // on the same day.
    const Case cases[] = {
        {"fresh install", true, 0, 0, false, 1, true, false},
        {"same day", false, 0, 3, false, 3, false, false},
        {"next day", false, 1, 3, false, 4, true, false},
        {"ten-day gap counts once", false, 10, 3, false, 4, true, false},
        {"eighth opening day draws the first plan", false, 1, 7, false, 8, true, true},
        {"ninth keeps the plan", false, 1, 8, true, 9, true, false},
        {"fifteenth draws again", false, 1, 14, true, 15, true, true},
        {"twelve without a plan starts the weeks", false, 0, 12, false, 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::UseMemory();
        if (!c.fresh) LastOpened(c.daysAgo, c.dayMission);
        if (c.withPlan) PrefsArray::SetIntArray(SaveKeys::Day1Week, {0, 0, 0, 0, 0, 0});
        PrefsArray::SetIntArray(SaveKeys::Day3, {2, 2, 1, 0, 0, 0});
        // Starts at 1 and goes to 0 with a new plan, which is how the test sees further down that
        // a draw took place.
        PlayerPrefs::SetInt(SaveKeys::IsRewarded, 1);
        // The value 4 differs from the reset value 0, so a cleared key can be told from an
        // untouched one.
        for (const char* key : {SaveKeys::UseNHeal, SaveKeys::WatchAds, SaveKeys::CountWatchAdsBonus,
                                SaveKeys::IsFreeRefresh, SaveKeys::HealHalloween,
                                SaveKeys::Goldhalloween, SaveKeys::CountPassLevel})
            PlayerPrefs::SetInt(key, 4);
        PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, {1, 6, 12, 13, 18});
        Log::StartCapture();
        daily->UpdateDateDataDailyMission();
        Log::StopCapture();

        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::DayMission), c.wantDayMission);
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastOpenDayMission),
                  c.newDay || c.draws ? DailyBonusManager::DayText() : PlayerPrefs::GetString(SaveKeys::LastOpenDayMission));
        const bool drew = PlayerPrefs::GetInt(SaveKeys::IsRewarded) == 0;
        EXPECT_EQ(drew, c.draws);
        if (c.draws) {
            EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::Day1Week).size(), 6u);
            EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::CountMission).size(), 7u);
            EXPECT_EQ(States(2), std::vector<int>(6, 0)) << "a new plan clears every state";
        }
        const int expectReset = c.newDay ? 0 : 4;
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::UseNHeal), expectReset);
        // The name is written out with its trailing space, so a constant that lost the space would
        // fail here.
        EXPECT_EQ(PlayerPrefs::GetInt("HealHalloween "), expectReset) << "the key keeps its space";
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFreeRefresh), expectReset);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CountWatchAdsBonus), expectReset);
        // The controller's copy has to follow the save, both after a reset and when the 4 is kept.
        EXPECT_EQ(gc->countWatchAdsBonus, expectReset);
        // A new day draws today's bonus bows again as its video panel opens.
        if (!c.newDay) {
            EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel),
                      (std::vector<int>{1, 6, 12, 13, 18}));
        }
        EXPECT_EQ(Shown(ui->watchAdsBonusPanel), c.newDay);
        Show(ui->watchAdsBonusPanel, false);
    }
}

TEST_F(MissionTest, ALostOrUnreadableDateIsANewDayWithAnErrorLine) {
    for (const char* stored : {"", "the day after tomorrow"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::UseMemory();
        PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
        PlayerPrefs::SetInt(SaveKeys::DayMission, 2);
        // The empty case writes no key at all, which stands for a lost date.
        if (*stored) PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, stored);
        PlayerPrefs::SetInt(SaveKeys::UseNShield, 3);
        PlayerPrefs::SetInt(SaveKeys::Gold, 777);
        Log::StartCapture();
        daily->UpdateDateDataDailyMission();
        const auto lines = Log::StopCapture();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("LastOpenDayMission") != std::string::npos;
        }));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::DayMission), 3);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::UseNShield), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 777) << "nothing else is touched";
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastOpenDayMission), DailyBonusManager::DayText());
    }
}

TEST_F(MissionTest, WeeklyPlansDrawVariantsFromTheirPoolsAndBowsFromTheirGroups) {
    PlayerPrefs::SetInt(SaveKeys::DayMission, 8);
    const auto& pools = daily->missionPlans.weekMissions;
    ASSERT_EQ(pools.size(), 6u);
    // Fixed seeds make the draws repeatable, and forty of them give a pick outside its range many
    // chances to show.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        daily->SetNewMission();
        const std::vector<int> bows = PrefsArray::GetIntArray(SaveKeys::CountMission);
        ASSERT_EQ(bows.size(), 7u);
        for (int d = 0; d < 7; ++d) {
            const std::vector<int> v = PrefsArray::GetIntArray(SaveKeys::DayWeekKeys[d]);
            ASSERT_EQ(v.size(), 6u);
            for (int p = 0; p < 6; ++p) {
                EXPECT_GE(v[size_t(p)], 0);
                EXPECT_LT(v[size_t(p)], int(pools[size_t(p)].contentWeekMissions.size()));
            }
            // The bow number is checked only when the pick is one of the bow missions; for other
            // variants no group gives it a range.
            if (v[1] < kBowGroups) {
                const BowGroup g = kMissionBowGroups[v[1]];
                EXPECT_GE(bows[size_t(d)], g.first) << "seed " << seed << " day " << d;
                EXPECT_LE(bows[size_t(d)], g.last);
            }
        }
    }
}

TEST_F(MissionTest, RowTextsShowProgressInGreenWhenDoneAndRedWhileNot) {
    MissionConvertlanguage heals{DailyMission::UseNHeal, 5, 30, 60, {"Use 5 heals"}};
    PlayerPrefs::SetInt(SaveKeys::UseNHeal, 7);
    const std::vector<int> states{0, 0, 0, 0, 0, 0};
    // Seven uses meet the goal of 5, and the text shows the real count.
    EXPECT_TRUE(daily->MissionHolds(heals, 0, states));
    EXPECT_EQ(daily->RowText(heals, 0, 2, 1, states, true),
              "Use 5 heals<color=green>(7/5)</color>") << "progress is not capped";

    MissionConvertlanguage all{DailyMission::CompleteAllMission, 0, 60, 200, {"Finish all"}};
    // Done and claimed places count alike: 1, 2, 1 make three of the five others. With all five at
    // 1 or 2 the mission holds, while its own place is still 0.
    const std::vector<int> three{1, 2, 1, 0, 0, 0};
    EXPECT_FALSE(daily->MissionHolds(all, 0, three));
    EXPECT_EQ(daily->RowText(all, 0, 5, 0, three, true), "Finish all<color=red>(3/5)</color>");
    EXPECT_TRUE(daily->MissionHolds(all, 0, {1, 2, 1, 2, 1, 0}));
}

TEST_F(MissionTest, ClaimsPayOnceFromTheirWeekdayAndTheWeeklyPrizeOncePerPlan) {
    // The first week, weekday 3 opened today; weekday 1 left a done mission unclaimed.
    LastOpened(0, 3);
    PrefsArray::SetIntArray(SaveKeys::Day1, {1, 0, 0, 0, 0, 0});
    daily->PressedBtnMissionMainPanel();
    ASSERT_TRUE(Shown(daily->dailyMissionPanel));
    // The counter is 3 and days are numbered from 0 here, so the panel opens on day 2; Day1 in the
    // save is day 0.
    EXPECT_EQ(daily->curMissionDay, 2);
    EXPECT_TRUE(Shown(daily->notiGiftMission[0])) << "weekday 1 has a claim waiting";

    // A claim takes just the row number and applies to the weekday on show, so weekday 1 is loaded
    // first.
    daily->LoadDataMission(0);
    const MissionConvertlanguage* first = daily->EntryOf(0, 0);
    ASSERT_NE(first, nullptr);
    const int goldBefore = gc->gold;
    daily->PressedGetGoldMission(0);
    daily->PressedGetGoldMission(0);  // a second tap pays nothing
    // The coins arrive with the animation. The loop waits for the one playing and those queued,
    // and gives up after 900 steps so that a stuck queue cannot hang the test.
    for (int i = 0; i < 900 && (ui->EffectGoldGiftPanel->ActiveSelf() || ui->PendingGoldGifts() > 0); ++i)
        harness.Step();
    EXPECT_EQ(gc->gold, goldBefore + first->gold);
    EXPECT_EQ(daily->curScoreReward, first->score);
    EXPECT_EQ(States(0)[0], 2);
    EXPECT_FALSE(Shown(daily->notiGiftMission[0]));

    // Exactly 1000 points light the prize; it pays once, bow 34 three times though owned.
    PlayerPrefs::SetInt(SaveKeys::IsRewarded, 0);
    // With the one put in here, three more from the prize make the four counted below; the list
    // keeps duplicates.
    ui->bowUnlockeds.push_back(34);
    daily->curScoreReward = 1000;
    ASSERT_TRUE(daily->rewardBtn);
    daily->PressedRewardButton();
    ASSERT_TRUE(Shown(daily->GetGiftDailyMissionPanel));
    const int heal = gc->heal;
    daily->PressedClaimGiftDailyMission();
    daily->PressedClaimGiftDailyMission();
    EXPECT_EQ(gc->heal, heal + 15);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Heal), heal + 15);
    EXPECT_EQ(std::count(ui->bowUnlockeds.begin(), ui->bowUnlockeds.end(), 34), 4);
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), ui->bowUnlockeds);
    EXPECT_EQ(gc->currentBow, 34);
    // The flag stays at 1 until a new plan sets it back to 0, which is what limits the prize to
    // one per plan.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRewarded), 1);
    EXPECT_FALSE(daily->rewardBtn->interactable);
}

TEST_F(MissionTest, TheScoreAnimationEndsOnTheRealScore) {
    daily->curScoreReward = 95;
    daily->StartCoroutine(daily->SetAnimProgressReward(95, 0));
    // By this time the counting-up is over, and the shown number must be 95 itself and not a near
    // value left by the steps.
    harness.StepSeconds(2.5f);
    EXPECT_EQ(daily->shownScoreReward, 95);
    EXPECT_EQ(TextOf(daily->progressRewardTxt), "95/1000");
}

TEST_F(MissionTest, ADamagedPlanShowsItsRowShutAndNamesTheKey) {
    LastOpened(0, 9);
    // Counter 9 is the second day of a plan week, hence Day2Week. The plan is damaged in two ways:
    // 99 lies outside its pool, and three entries leave places 3 to 5 without a pick. Place 0 is
    // still good.
    PrefsArray::SetIntArray(SaveKeys::Day2Week, {0, 99, 0});
    // With every state at done, a shut button can come only from the damaged plan.
    PrefsArray::SetIntArray(SaveKeys::Day2, {1, 1, 1, 1, 1, 1});
    Log::StartCapture();
    daily->PressedBtnMissionMainPanel();
    const auto lines = Log::StopCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Day2Week") != std::string::npos;
    }));
    EXPECT_FALSE(daily->getGoldMissionButtons[1]->interactable);
    EXPECT_FALSE(daily->getGoldMissionButtons[4]->interactable);
    EXPECT_TRUE(daily->getGoldMissionButtons[0]->interactable);
}

}  // namespace
}  // namespace kelvo::test
