// The trusted clock: the time from the first host that gives a good Date header, moved on by the
// real-time counter; the zone of the first launch; the first-login bookkeeping; the countdown
// labels and their re-synchronisation after a stay in the background.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/SaveKeys.h"
#include "meta/MetaComponents.h"
#include "meta/MyTime.h"
#include "platform/Analytics.h"
#include "platform/DeviceClock.h"
#include "platform/Harness.h"
#include "platform/HttpFixture.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace kelvo::test {
namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *FromCivil(y, mo, d, h, mi, s);
}

class MyTimeTest : public ::testing::Test {
protected:
    Harness harness{3};

    void SetUp() override {
        PlayerPrefs::UseMemory();
        DeviceClock::SetOffsetForTests(7 * 3600);
    }
    void TearDown() override { DeviceClock::SetOffsetForTests(std::nullopt); }

    // A clock on the device's own time (as a `--date` run has it), started at a local moment.
    MyTime* DeviceTimeClock(LocalDateTime local) {
        DeviceClock::SetLocal(local);
        return Build(false, {});
    }
    MyTime* Build(bool online, std::vector<std::string> urls) {
        Node* n = Node::Create("MyTime");
        MyTime* t = n->AddComponent<MyTime>();
        t->isAllowGetTimeOnline = online;
        t->urls = std::move(urls);
        t->requestTimeout = 0.5f;
        return t;
    }
    // Moves the trusted now to a given moment (the device's clock is not asked again).
    static void SetTrustedNow(MyTime* t, DateTime now) {
        t->timeOnline = now;
        t->deltaTime = DeviceClock::RealTimeSeconds();
    }
    // Frames of 1/60 s until `done`, giving the workers real time to answer.
    template <class F>
    void StepUntil(F done, float gameSeconds) {
        const double end = Time::time + gameSeconds;
        while (!done() && Time::time < end) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(MyTimeTest, TakesTheFirstGoodDateAndRetriesTheOthersInTurn) {
    // The first launch was in a +05:00 zone; the device is now at +07:00.
    PlayerPrefs::SetString(SaveKeys::timeZone, "+05:00");
    HttpFixture server(R"({"/silent": {"silent": true},
        "/bad": {"headers": {"Date": "Tuesday, 05-Mar-24 10:04:09 GMT"}},
        "/good": {"headers": {"Date": "Tue, 05 Mar 2024 10:04:09 GMT"}}})");
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort());
    MyTime* t =
        Build(true, {refused, server.Url("/silent"), server.Url("/bad"), server.Url("/good")});
    Log::StartCapture();
    // Game time at each try and at each failure, read from the log as the frames run.
    std::vector<double> askedAt, failedAt;
    size_t seen = 0;
    StepUntil(
        [&] {
            for (; seen < Log::Captured().size(); ++seen) {
                const std::string& line = Log::Captured()[seen];
                if (line.find("asking") != std::string::npos) askedAt.push_back(Time::time);
                if (line.find("failed") != std::string::npos) failedAt.push_back(Time::time);
            }
            return t->isCheckedTimeOnline;
        },
        60);
    Log::StopCapture();
    ASSERT_TRUE(t->isCheckedTimeOnline);
    ASSERT_EQ(askedAt.size(), 4u);
    ASSERT_EQ(failedAt.size(), 3u);
    for (size_t i = 0; i < failedAt.size(); ++i)
        EXPECT_NEAR(askedAt[i + 1] - failedAt[i], 3.28, 0.05) << "after try " << i + 1;
    // The silent host held no frame: the game ran on while it timed out.
    EXPECT_GT(failedAt[1] - askedAt[1], 0.2);
    // 10:04:09 GMT at +07:00 is 17:04:09, read two hours back in the first launch's zone.
    const DateTime now = t->GetCurrentTime();
    EXPECT_GE(now, At(2024, 3, 5, 15, 4, 9));
    EXPECT_LE(now, At(2024, 3, 5, 15, 4, 11));
    EXPECT_EQ(t->GetCurrentTimeUtc().seconds - now.seconds, -5 * 3600);
    // A long frame (a hitch, the machine asleep) counts in full.
    harness.Step(1, 2.0f);
    EXPECT_EQ(t->GetCurrentTime().seconds - now.seconds, 2);
}

TEST_F(MyTimeTest, ZoneCorrectionIsTheFirstOffsetMinusTheCurrentOne) {
    struct Case {
        const char* stored;
        int deviceMinutes;
        int correction;
    };
    MyTime* t = Build(false, {});
    for (const Case& c : {Case{"+07:00", 9 * 60, -120}, Case{"-03:30", 0, -210},
                          Case{"+07:00", 7 * 60, 0}, Case{"-05:00", -4 * 60, -60}}) {
        DeviceClock::SetOffsetForTests(c.deviceMinutes * 60);
        PlayerPrefs::SetString(SaveKeys::timeZone, c.stored);
        EXPECT_EQ(t->BuTruChechLechMuiGio(), c.correction) << c.stored;
    }
    // A damaged zone moves nothing and is kept as it was, with a line naming the key.
    Log::StartCapture();
    PlayerPrefs::SetString(SaveKeys::timeZone, "7 hours");
    EXPECT_EQ(t->BuTruChechLechMuiGio(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::timeZone), "7 hours");
    EXPECT_TRUE(Log::CapturedContains("\"timeZone\""));
    Log::StopCapture();
}

TEST_F(MyTimeTest, AWeekTurnsAtTheFirstMondayAfterTheStoredMoment) {
    MyTime* t = Build(false, {});
    const DateTime sunday = At(2025, 2, 2, 15);
    SetTrustedNow(t, At(2025, 2, 3, 14, 59, 59));
    EXPECT_FALSE(t->CheckNewWeek(sunday));
    SetTrustedNow(t, At(2025, 2, 3, 15));
    EXPECT_TRUE(t->CheckNewWeek(sunday));
    // A moment stored on a Monday waits for the next Monday.
    const DateTime monday = At(2025, 2, 3, 10);
    SetTrustedNow(t, At(2025, 2, 3, 10, 0, 1));
    EXPECT_FALSE(t->CheckNewWeek(monday));
    SetTrustedNow(t, At(2025, 2, 10, 10));
    EXPECT_TRUE(t->CheckNewWeek(monday));
    // Days turn at midnight across a year's end.
    SetTrustedNow(t, At(2025, 1, 1, 0, 0, 1));
    EXPECT_TRUE(t->CheckNewDay(At(2024, 12, 31, 23, 59, 59)));
    EXPECT_FALSE(t->CheckNewDay(At(2025, 1, 1)));
}

TEST_F(MyTimeTest, FirstLaunchKeepsTheBooksAndLaterLaunchesCountTheDays) {
    Log::StartCapture();
    MyTime* t = DeviceTimeClock({2025, 1, 31, 20, 15, 0});
    harness.Step(3);
    ASSERT_TRUE(t->isDoneStart);
    EXPECT_TRUE(t->isFirstLoginNewDay);
    EXPECT_TRUE(t->isFirstLoginNewWeek);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::timeZone), "+07:00");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginDay), "31/01/2025 20:15:00");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginWeek), "31/01/2025 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginGameDay), "31/01/2025 20:15:00");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::retention, -1), 0);
    EXPECT_TRUE(Log::CapturedContains("retent_type = 0"));
    Log::StopCapture();

    auto relaunch = [this](LocalDateTime local) {
        Engine::Reset();
        return DeviceTimeClock(local);
    };
    // Later the same day: nothing new, nothing sent.
    Log::StartCapture();
    t = relaunch({2025, 1, 31, 23, 0, 0});
    harness.Step(3);
    EXPECT_FALSE(t->isFirstLoginNewDay);
    EXPECT_FALSE(t->isFirstLoginNewWeek);
    EXPECT_FALSE(Log::CapturedContains("retent_type"));
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginDay), "31/01/2025 20:15:00");
    Log::StopCapture();
    // A day and a half after the first launch: the second day, rounded up.
    t = relaunch({2025, 2, 2, 8, 15, 0});
    harness.Step(3);
    EXPECT_TRUE(t->isFirstLoginNewDay);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::retention), 2);
    // The retention day reaches the analytics as the user property, as text.
    ASSERT_FALSE(Analytics::Recent().empty());
    bool sent = false;
    for (const auto& line : Analytics::Recent())
        if (line.value("property", "") == "retent_type") sent = line.value("value", "") == "2";
    EXPECT_TRUE(sent);
    // The following Monday turns the week.
    t = relaunch({2025, 2, 3, 0, 0, 1});
    harness.Step(3);
    EXPECT_TRUE(t->isFirstLoginNewWeek);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginWeek), "03/02/2025 00:00:01");
}

TEST_F(MyTimeTest, DamagedDatesCountAsTodayAndNeverLoseTheRetentionDay) {
    PlayerPrefs::SetString(SaveKeys::timeZone, "+07:00");
    PlayerPrefs::SetString(SaveKeys::FirstLoginDay, "31/02/2025 25:00:00");
    PlayerPrefs::SetString(SaveKeys::FirstLoginWeek, "");
    PlayerPrefs::SetString(SaveKeys::FirstLoginGameDay, "first day");
    PlayerPrefs::SetInt(SaveKeys::retention, 5);
    Log::StartCapture();
    MyTime* t = DeviceTimeClock({2025, 3, 10, 9, 0, 0});
    harness.Step(3);
    EXPECT_FALSE(t->isFirstLoginNewDay);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginDay), "10/03/2025 09:00:00");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FirstLoginWeek), "10/03/2025 09:00:00");
    EXPECT_TRUE(Log::CapturedContains("\"FirstLoginDay\""));
    Log::StopCapture();
    // The next day is new again; the unreadable first day keeps the retention day as it was.
    Engine::Reset();
    Log::StartCapture();
    t = DeviceTimeClock({2025, 3, 11, 9, 0, 0});
    harness.Step(3);
    EXPECT_TRUE(t->isFirstLoginNewDay);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::retention), 5);
    EXPECT_TRUE(Log::CapturedContains("\"FirstLoginGameDay\""));
    Log::StopCapture();
    // A clock set back before the first day keeps it too.
    Engine::Reset();
    PlayerPrefs::SetString(SaveKeys::FirstLoginGameDay, "01/04/2025 09:00:00");
    t = DeviceTimeClock({2025, 3, 12, 9, 0, 0});
    harness.Step(3);
    EXPECT_TRUE(t->isFirstLoginNewDay);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::retention), 5);
}

TEST_F(MyTimeTest, OfflineTheBooksWaitForATime) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort());
    MyTime* t = Build(true, {refused});
    StepUntil([] { return false; }, 4);
    EXPECT_FALSE(t->isCheckedTimeOnline);
    EXPECT_FALSE(t->isDoneStart);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::FirstLoginDay));
    EXPECT_TRUE(PlayerPrefs::HasKey(SaveKeys::timeZone));
}

TEST_F(MyTimeTest, DisplayTimePicksThePatternBySize) {
    struct Case {
        double seconds;
        const char* pattern;
        bool autoNext, minMS;
        const char* shown;
    };
    for (const Case& c : {
             Case{59 * 60 + 30, MyTime::formatTimeSpanHMS, true, true, "59:30"},
             Case{3600 + 5, MyTime::formatTimeSpanHMS, true, true, "01:00:05"},
             Case{2 * 86400, MyTime::formatTimeSpanHMS, true, true, "2d 00h"},
             Case{59 * 60 + 30, MyTime::formatTimeSpanHMS, true, false, "00:59:30"},
             Case{125, MyTime::formatTimeSpanMS, true, false, "02:05"},
             Case{125, MyTime::formatTimeSpanHM, true, false, "00:02:05"},
             Case{0.6, "", false, false, "00:00:00"},
             Case{-3, MyTime::formatTimeSpanHMS, true, true, "00:00"},
         })
        EXPECT_EQ(MyTime::DisplayTime(c.seconds, c.pattern, c.autoNext, c.minMS), c.shown)
            << c.seconds << " " << c.pattern;
}

TEST_F(MyTimeTest, CountdownsShowTheSpanAndEndOnce) {
    MyTime* t = DeviceTimeClock({2025, 1, 31, 23, 0, 0});
    Text* label = Node::Create("label")->AddComponent<Text>();
    Text* mirror = Node::Create("mirror")->AddComponent<Text>();
    harness.Step();
    EXPECT_EQ(t->NextDayStart(), At(2025, 2, 1));
    int done = 0;
    std::vector<int> ticks;
    std::vector<RoutineId> stops;
    MyTime::CountDownArgs args;
    args.firstStr = "Ends in ";
    args.strColor = "<color=#FFD23F>";
    args.format = MyTime::formatTimeSpanHMS;
    args.labelTimeClone = mirror;
    args.onDone = [&] { ++done; };
    args.onIntEvent = [&](int s) { ticks.push_back(s); };
    args.onStop = [&](RoutineId id) { stops.push_back(id); };
    const RoutineId id = t->CountDownTime(DateTime{t->GetCurrentTime().seconds - 5}, label, args);
    EXPECT_EQ(label->text, "Ends in <color=#FFD23F>00:00:00");
    EXPECT_EQ(mirror->text, label->text);
    harness.StepSeconds(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ticks.size(), 1u);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0], 0u);
    EXPECT_EQ(stops[1], id);

    // To the next midnight, through a month's end, one second a step.
    SetTrustedNow(t, At(2025, 1, 31, 23));
    int days = 0;
    t->CountDownTimeToNextDay(label, "", "", {}, [&] { ++days; });
    EXPECT_EQ(label->text, "01:00:00");
    harness.StepSeconds(2.01f);
    EXPECT_EQ(label->text, "00:59:58");
}

TEST_F(MyTimeTest, TheWeekCountdownRunsToTheNextMonday) {
    MyTime* t = DeviceTimeClock({2025, 2, 3, 0, 0, 1});
    Text* label = Node::Create("label")->AddComponent<Text>();
    harness.Step();
    EXPECT_EQ(t->NextWeekStart(), At(2025, 2, 10));
    t->CountDownTimeToNextWeek(label, "", "", {}, {});
    EXPECT_EQ(label->text, "6d,23:59:59");
    // A hidden label ends it.
    label->node->SetActive(false);
    harness.StepSeconds(1.5f);
    EXPECT_EQ(label->text, "6d,23:59:59");
}

TEST_F(MyTimeTest, AStayInTheBackgroundComesOffARunningCountdown) {
    MyTime* t = DeviceTimeClock({2025, 1, 31, 12, 0, 0});
    Text* label = Node::Create("label")->AddComponent<Text>();
    harness.Step();
    std::vector<int> ticks;
    MyTime::CountDownArgs args;
    args.format = MyTime::formatTimeSpanHMS;
    args.onIntEvent = [&](int s) { ticks.push_back(s); };
    t->CountDownTime(DateTime{t->GetCurrentTime().seconds + 3 * 3600}, label, args);
    // The engine's "not paused" at start was taken and ignored.
    EXPECT_TRUE(t->isFirst);
    EXPECT_FALSE(t->isPauseApp);
    t->OnApplicationPause(true);
    DeviceClock::OnFrame(600);  // ten minutes away, with no frames
    t->OnApplicationPause(false);
    EXPECT_TRUE(t->isPauseApp);
    harness.StepSeconds(3);
    EXPECT_FALSE(t->isPauseApp);
    EXPECT_NEAR(t->timePauseApp, 601.5, 0.1);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0] - ticks[1], 1 + 601.5, 1.0);
}

}  // namespace
}  // namespace kelvo::test
