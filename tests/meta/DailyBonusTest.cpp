// The series of five daily gifts in the game scene: when the panel opens, what its slots show,
// what a claim pays, and the days on which nothing is due.
#include <ctime>
#include <string>
#include <vector>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/ui/Image.h"
#include "ui/GoldGiftAnimation.h"
#include "ui/ResultPanelRig.h"

namespace kelvo::test {
namespace {

// A local date and time as the device's clock gives it.
std::time_t LocalTime(int day, int month, int year, int h, int m, int s) {
    std::tm t{};
    t.tm_mday = day;
    // std::tm counts months from 0 and years from 1900, so 25/12/2023 goes in as tm_mon 11 and
    // tm_year 123.
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    // A negative value leaves it to mktime to decide whether summer time is in force at that
    // moment; 0 would put summer dates an hour off in zones that have it.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Both ends of the window are exclusive. With the start at midnight on the 25th it opens after
// midnight on the 24th, one day before the start, and closes at midnight on the 30th, five days
// after it; the exact second of either edge is still shut.
TEST(ChristmasWindowTest, OpensJustAfterTheDayBeforeAndClosesAfterFiveDays) {
    const std::string start = "25/12/2023 00:00:00";
    struct Case {
        std::time_t now;
        bool open;
    };
    for (const Case& c : {
             Case{LocalTime(20, 12, 2023, 10, 15, 30), false},
             Case{LocalTime(24, 12, 2023, 0, 0, 0), false},
             Case{LocalTime(24, 12, 2023, 0, 0, 1), true},
             Case{LocalTime(25, 12, 2023, 12, 0, 0), true},
             Case{LocalTime(29, 12, 2023, 23, 59, 59), true},
             Case{LocalTime(30, 12, 2023, 0, 0, 0), false},
         }) {
        EXPECT_EQ(DailyBonusManager::CanRewardNoelAt(c.now, start), c.open) << std::ctime(&c.now);
    }
    Log::StartCapture();
    EXPECT_FALSE(DailyBonusManager::CanRewardNoelAt(LocalTime(25, 12, 2023, 1, 0, 0), "soon"));
    EXPECT_EQ(Log::StopCapture().size(), 1u);
}

class DailyBonusTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        daily = DailyBonusManager::instance;
        ASSERT_NE(daily, nullptr);
        // Four coin amounts serve five slots: day n from 1 to 4 reads goldBonus[n - 1], while day
        // 5 gives a bow and has no amount.
        ASSERT_EQ(daily->goldBonus.size(), 4u);
        ASSERT_EQ(daily->gift.size(), 5u);
        ASSERT_EQ(daily->check.size(), 5u);
        // The gift comes at the end of a match, with the menu out of sight.
        Show(ui->mainPanel, false);
        Show(ui->bgMainPanel, false);
    }
    // A match ends: the check runs half a second later.
    void FinishMatch() {
        daily->OnStart();
        harness.StepSeconds(DailyBonusManager::kCheckDelay + 0.05f);
    }
    bool PanelShown() const { return Shown(daily->dailyBonusPanel); }
    bool OkShown() const { return daily->okBtn && daily->okBtn->node->ActiveInHierarchy(); }
    // Needs an open panel. It waits until the OK button is out, presses it, then lets the gold
    // animation finish so that the caller can compare gc->gold. A failed ASSERT_TRUE leaves this
    // helper only; the calling test goes on.
    void Claim() {
        harness.StepSeconds(DailyBonusManager::kOkDelay);
        ASSERT_TRUE(OkShown());
        daily->okBtn->Click();
        harness.StepSeconds(ui->EffectGoldGiftPanel->GetComponent<GoldGiftAnimation>()->Length() +
                            0.5f);
    }
    // The last gift was taken `days` days ago.
    void LastGiftDaysAgo(int days) {
        PlayerPrefs::SetInt(SaveKeys::IsFirstGetGift, 1);
        // A positive count gives a past date and a negative one a date ahead: 1 is yesterday, -3
        // is three days from now.
        PlayerPrefs::SetString(SaveKeys::LastOpenDay, DailyBonusManager::DayText(-days));
    }
    // Ticked slots and the selected one, as "xx*.." (x ticked, * ticked and today, . neither).
    std::string Slots() const {
        std::string out;
        for (int i = 0; i < DailyBonusManager::kGiftDays; ++i) {
            const bool ticked = daily->check[size_t(i)]->ActiveSelf();
            const bool today = daily->gift[size_t(i)]->color == daily->selectedColor;
            // '?' would be today's slot without its tick. No test expects it, so that state shows
            // up in the failed comparison.
            out += today ? (ticked ? '*' : '?') : (ticked ? 'x' : '.');
        }
        return out;
    }

    DailyBonusManager* daily = nullptr;
};

TEST_F(DailyBonusTest, TheFirstFinishedMatchOffersDayOneAndTheClaimPaysTwiceItsCoins) {
    FinishMatch();
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(OkShown()) << "the OK button comes half a second after the panel";
    EXPECT_EQ(Slots(), "*....");
    // The day number and the date are saved when the panel opens, not by the claim.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), 1);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastOpenDay), DailyBonusManager::DayText());
    harness.Step();
    ExpectLabelsFit(daily->dailyBonusPanel);
    Shots("daily_day1");

    Claim();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(gc->gold, 2 * daily->goldBonus[0]);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 2 * daily->goldBonus[0]);
    // A second press of the closed panel's button pays nothing.
    daily->GetGiftDaily();
    harness.StepSeconds(3);
    EXPECT_EQ(gc->gold, 2 * daily->goldBonus[0]);
}

TEST_F(DailyBonusTest, OneGiftPerCalendarDayWhateverTheGap) {
    FinishMatch();
    Claim();
    // The same day: nothing more.
    FinishMatch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), 1);

    struct Case {
        int daysAgo;
        int day;
        const char* slots;
    };
    int gold = gc->gold;
    // Each round is a new day after the last claim. A gap of six days moves the series on by one
    // slot, just as a gap of one does: day 2 is followed by day 3.
    for (const Case& c : {Case{1, 2, "x*..."}, Case{6, 3, "xx*.."}, Case{1, 4, "xxx*."}}) {
        SCOPED_TRACE(c.day);
        // The claim before has left today's date in the save; it is moved back here, or
        // FinishMatch would offer nothing.
        LastGiftDaysAgo(c.daysAgo);
        FinishMatch();
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), c.day);
        EXPECT_EQ(Slots(), c.slots);
        Claim();
        gold += 2 * daily->goldBonus[size_t(c.day - 1)];
        EXPECT_EQ(gc->gold, gold);
    }
}

TEST_F(DailyBonusTest, TheFifthDayGivesABowAndThenTheSeriesIsOver) {
    PlayerPrefs::SetInt(SaveKeys::Day, 4);
    LastGiftDaysAgo(1);
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0});
    FinishMatch();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Slots(), "xxxx*");
    EXPECT_GE(daily->rdBowDailyBonus, 1);
    EXPECT_LE(daily->rdBowDailyBonus, 5);
    harness.Step();
    Shots("daily_day5");
    const int bow = daily->rdBowDailyBonus;
    Claim();
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), (std::vector<int>{0, bow}));
    EXPECT_EQ(gc->gold, 0) << "the bow is the gift, not coins";
    EXPECT_TRUE(ui->NewWeaponPanelShown()) << "the bow is announced";
    ui->PressedNoThankGetNewWeaponPanel();
    // The store's next write of the pieces keeps the gift's.
    ui->GetBowUnlockBowStorePanel(6);
    // A store writing from an older copy of the list would drop the gift and leave {0, 6}.
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), (std::vector<int>{0, bow, 6}));

    // A day later the counter stays at 5; it does not wrap round to day 1.
    LastGiftDaysAgo(1);
    FinishMatch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), 5);
}

TEST_F(DailyBonusTest, AClockSetBackGivesNothingAndAnUnreadableDateStillGivesTheGift) {
    PlayerPrefs::SetInt(SaveKeys::Day, 1);
    LastGiftDaysAgo(-3);
    FinishMatch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), 1);

    // An unreadable date counts as an earlier day: the gift is offered and the day goes from 1 to
    // 2, with a line in the log about the text.
    PlayerPrefs::SetString(SaveKeys::LastOpenDay, "23.12.2026 00:00:00");
    Log::StartCapture();
    FinishMatch();
    const std::vector<std::string> said = Log::StopCapture();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Day), 2);
    bool reported = false;
    for (const std::string& line : said)
        reported |= line.find("cannot be read") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(DailyBonusTest, EveryLabelFitsInEachLanguage) {
    const char* names[] = {"en", "ru", "de"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        UseLanguage(language);
        // The language index doubles as the last day taken, so the three rounds open on days 1, 2
        // and 3 and each picture shows a different slot as today's.
        PlayerPrefs::SetInt(SaveKeys::Day, language);
        LastGiftDaysAgo(1);
        FinishMatch();
        ASSERT_TRUE(PanelShown());
        harness.StepSeconds(DailyBonusManager::kOkDelay);
        ExpectLabelsFit(daily->dailyBonusPanel);
        Shots(std::string("daily_") + names[language]);
        // No claim closes the panel here, so it is hidden by hand; otherwise the next round would
        // find it open whatever its own check did.
        Show(daily->dailyBonusPanel, false);
    }
}

}  // namespace
}  // namespace kelvo::test
