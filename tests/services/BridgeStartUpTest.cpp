// The services bridge's start-up: launches counted, the first login of the day, the launch-day
// events, and the first touch that switches the frame-rate display on; its level and currency
// events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameScene.h"
#include "game/SaveKeys.h"
#include "platform/Analytics.h"
#include "platform/DeviceClock.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Template.h"
#include "platform/render/Keyboard.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/FrameRateDisplay.h"
#include "services/RemoteConfig.h"

namespace kelvo::test {
namespace {

// Start-up is tested through what it leaves behind: saved preferences, recorded analytics lines,
// log lines and the bridge's own fields. These outlive a single launch, so SetUp puts preferences,
// analytics and clock into a known state, and each test seeds what it needs before calling Launch
// or the bridge directly. Launch runs the real start-up over a few frames; the tests of single
// events skip it, so that start-up adds nothing to the list they compare. Events and Property read
// the same record of analytics lines, each picking out its own kind.
class BridgeStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Template::ClearCache();
        RegisterGameScenes();  // the component kinds the frame-rate display is made of
        Analytics::Reset();
        // Consent is granted after Reset, here and again in the currency test, so that the events
        // that follow are recorded.
        Analytics::SetConsent(Analytics::Consent::Granted);
        DeviceClock::SetOffsetForTests(0);
        // ParseLocal's result is dereferenced unchecked, so the text must be a real date in this
        // form.
        DeviceClock::SetLocal(*DeviceClock::ParseLocal("2026-03-10T09:30"));
        RemoteConfig::dataFolder.clear();  // the check ends at once, unavailable
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Analytics::Reset();
    }
    /// A launch: the bridge and the remote settings on their own nodes, a few frames in.
    BridgeController* Launch() {
        Node::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        BridgeController* b = Node::Create("BridgeController")->AddComponent<BridgeController>();
        h.Step(3);
        return b;
    }
    // Lines without a "name", such as those for user properties, are skipped, so a comparison with
    // this list sees events alone, in the order they were recorded.
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const nlohmann::json& l : Analytics::Recent())
            if (l.contains("name")) out.push_back(l["name"].get<std::string>());
        return out;
    }
    // Later lines overwrite earlier ones, so this is the latest value set, or an empty string if
    // the property was never sent.
    static std::string Property(const std::string& name) {
        std::string value;
        for (const nlohmann::json& l : Analytics::Recent())
            if (l.value("property", "") == name) value = l.value("value", "");
        return value;
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so nodes can be
    // created anywhere in a test.
    Harness h{5};
};

TEST_F(BridgeStartUpTest, TheFirstLaunchAndTheNextDays) {
    BridgeController* b = Launch();
    EXPECT_EQ(b->amountOpen, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Amount_Open), 1);
    EXPECT_TRUE(b->isFirstLoginNewDay);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFirstOpen), 1);
    // The two dates are written differently: LastLogin has the month first and a time, openGame
    // the day first and no time. Both mean 10 March.
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastLogin), "03/10/2026 09:30:00");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::openGame), "10/03/2026");
    EXPECT_EQ(Property("level_reach"), "1");
    EXPECT_EQ(Property("app_version"), AppVersion());

    struct Later {
        const char* when;
        const char* lastLogin;  // nullptr: as the earlier launch left it
        bool newDay;
    };
    // A new day is a matter of the calendar, not of hours passed. 22:00 on the 10th is still the
    // same day, while 00:05 on the 11th, about two hours later, is a new one. The last launch
    // falls on the 11th again and counts as new only because its stored date cannot be read.
    for (const Later& l : {Later{"2026-03-10T22:00", nullptr, false},
                           Later{"2026-03-11T00:05", nullptr, true},
                           Later{"2026-03-11T08:00", "not a date", true}}) {
        SCOPED_TRACE(l.when);
        // Ends the earlier launch so that Launch can build its nodes afresh. The preferences stay,
        // which is why the launch count can go on to 4.
        Engine::Reset();
        DeviceClock::SetOffsetForTests(0);
        DeviceClock::SetLocal(*DeviceClock::ParseLocal(l.when));
        if (l.lastLogin) PlayerPrefs::SetString(SaveKeys::LastLogin, l.lastLogin);
        const std::string before = PlayerPrefs::GetString(SaveKeys::LastLogin);
        b = Launch();
        EXPECT_EQ(b->isFirstLoginNewDay, l.newDay);
        // LastLogin is rewritten exactly when the day is new. After the 22:00 launch it therefore
        // still holds 09:30.
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastLogin) != before, l.newDay);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Amount_Open), 4);
    EXPECT_TRUE(Log::CapturedContains("\"LastLogin\" holds \"not a date\""));
    // The first-launch date is stored once: launches on the 11th leave it at the 10th.
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::openGame), "10/03/2026");
}

// daysBack is how far the first launch lies before the day being tested. `events` is the complete
// list expected for that day, empty when nothing is due.
struct DayCase {
    const char* name;
    int daysBack;
    std::vector<std::string> events;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

// The base fixture takes no parameter; WithParamInterface adds GetParam to it without changing the
// tests that use it plainly.
class LaunchDayEventsTest : public BridgeStartUpTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(LaunchDayEventsTest, EachIsSentOnce) {
    BridgeController& bridge = BridgeController::Get();
    PlayerPrefs::SetString(SaveKeys::openGame, "10/03/2026");
    // The day is not padded with a zero, so daysBack must keep it between 10 and 31. A value of 6
    // gives 2026-03-16.
    const std::string day = "2026-03-" + std::to_string(10 + GetParam().daysBack) + "T10:00";
    DeviceClock::SetLocal(*DeviceClock::ParseLocal(day));
    bridge.TrackingDataGameOpen();
    EXPECT_EQ(Events(), GetParam().events);
    bridge.TrackingDataGameOpen();  // a later launch that day
    EXPECT_EQ(Events(), GetParam().events);
}

// The event names count the first day as day one, so one day later is "twoday" and six days later
// "sevenday". Three days later has no event, which shows that days in between are passed over.
INSTANTIATE_TEST_SUITE_P(Days, LaunchDayEventsTest,
                         ::testing::Values(DayCase{"TheSameDay", 0, {}},
                                           DayCase{"OneDayLater", 1, {"twoday"}},
                                           DayCase{"TwoDaysLater", 2, {"threeday"}},
                                           DayCase{"ThreeDaysLater", 3, {}},
                                           DayCase{"SixDaysLater", 6, {"sevenday"}}),
                         [](const ::testing::TestParamInfo<DayCase>& i) { return std::string(i.param.name); });

TEST_F(BridgeStartUpTest, ADamagedFirstLaunchDateSendsNothingAndStays) {
    // The text has the right shape but names a day that does not exist, so checking the digits
    // alone would not catch it. The value is kept as found and not replaced with today's date.
    PlayerPrefs::SetString(SaveKeys::openGame, "31/02/2026");
    BridgeController::Get().TrackingDataGameOpen();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Log::CapturedContains("\"openGame\" holds \"31/02/2026\""));
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::openGame), "31/02/2026");
}

// `shows` is the expected outcome. It is true for one combination only: exactly three fingers, in
// the upper half, with no touch before them.
struct TouchCase {
    const char* name;
    int fingers;
    bool upperHalf;
    bool afterAnotherTouch;
    bool shows;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class DeviceTestGestureTest : public BridgeStartUpTest,
                              public ::testing::WithParamInterface<TouchCase> {};

TEST_P(DeviceTestGestureTest, OnlyThreeFingersUpAtTheFirstTouch) {
    const TouchCase& c = GetParam();
    BridgeController* b = Launch();
    // A complete tap, down in one frame and up in the next, uses up the first touch. The three
    // fingers that follow are then a later touch and must do nothing.
    if (c.afterAnotherTouch) {
        h.TouchDown({800, 600});
        h.Step();
        h.TouchUp({800, 600});
        h.Step();
    }
    const float y = c.upperHalf ? 600.0f : 200.0f;  // the origin is the bottom left
    // All the fingers go down before the next step, so they arrive in the same frame. They stand
    // 250 pixels apart from x = 300, each with its own id from 10 on.
    for (int f = 0; f < c.fingers; ++f) h.TouchDown({300.0f + 250.0f * float(f), y}, 10 + f);
    h.Step(2);
    EXPECT_EQ(b->isDeviceTest, c.shows);
    FrameRateDisplay* display = FrameRateDisplay::instance;
    // The instance may be null when the display was never made, which counts here as not shown.
    EXPECT_EQ(display && display->IsShown(), c.shows);
    if (c.shows) {
        ASSERT_NE(display, nullptr);
        // The label is read after thirty more frames, so that the display has had time to write
        // its text.
        h.Step(30);
        EXPECT_EQ(display->label->text, "16.7 ms (60 fps)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, DeviceTestGestureTest,
    ::testing::Values(TouchCase{"ThreeFingersUp", 3, true, false, true},
                      TouchCase{"FourFingersUp", 4, true, false, false},
                      TouchCase{"OneFingerUp", 1, true, false, false},
                      TouchCase{"ThreeFingersDown", 3, false, false, false},
                      TouchCase{"ThreeFingersOnALaterTouch", 3, true, true, false}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

TEST_F(BridgeStartUpTest, F3TogglesTheFrameRateDisplay) {
    BridgeController* b = Launch();
    for (bool want : {true, false}) {
        // The key is held for one frame and let go for the next. Without the release the second
        // round would not be a new press and could not switch the display off.
        Keyboard::InjectKey(Key::F3, true);
        h.Step();
        Keyboard::InjectKey(Key::F3, false);
        h.Step();
        EXPECT_EQ(b->isDeviceTest, want);
        ASSERT_NE(FrameRateDisplay::instance, nullptr);
        EXPECT_EQ(FrameRateDisplay::instance->IsShown(), want);
    }
    EXPECT_EQ(FrameRateDisplay::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
    // Both figures are rounded: 0.0333 seconds is 33.3 ms, and 1 / 0.0333 = 30.03 becomes 30 fps.
    EXPECT_EQ(FrameRateDisplay::Format(0.0333f), "33.3 ms (30 fps)");
}

TEST_F(BridgeStartUpTest, LevelAndCurrencyEvents) {
    BridgeController& b = BridgeController::Get();
    b.LogLevelStartWithParameter(7);
    b.LogLevelStartWithParameter(7);
    b.LogLevelCompleteWithParameter(42);
    b.LogLevelCompleteWithParameter(42);
    b.LogLevelFailWithParameter(100);
    b.LogLevelStartWithParameter("survival", 5);
    b.LogLevelCompleteWithParameter("survival", 120);
    b.LogLevelFailWithParameter("survival", 5);
    // The first start of level 7 adds level_start_007 and the second level_retry_007. The first
    // win of level 42 adds level_complete_042, the second only win_level. A fail sends one event
    // and no numbered one. Event names pad the level to three digits, so 7 becomes 007 and 120
    // stays as it is.
    const std::vector<std::string> want = {
        "start_level",          "level_start_007",           "start_level",
        "level_retry_007",      "win_level",                 "level_complete_042",
        "win_level",            "level_fail",                "start_level_survival",
        "level_start_survival_005", "win_level_survival",    "level_complete_survival_120",
        "level_fail_survival"};
    EXPECT_EQ(Events(), want);
    EXPECT_EQ(Analytics::Recent()[0]["params"]["level"], "7");
    // The saved keys carry the level without padding, unlike the event names.
    EXPECT_TRUE(PlayerPrefs::HasKey("playlevel_7"));
    EXPECT_TRUE(PlayerPrefs::HasKey("winlevel_42"));
    EXPECT_TRUE(PlayerPrefs::HasKey("winlevel_survival_120"));

    // Empties the record, so that the two currency events are entries 0 and 1.
    Analytics::Reset();
    Analytics::SetConsent(Analytics::Consent::Granted);
    b.LogSpendCurrency("gold", 250, "bow_3");
    b.LogEarnCurrency("gold", 70, "coinwin_reward");
    ASSERT_EQ(Analytics::Recent().size(), 2u);
    EXPECT_EQ(Analytics::Recent()[0]["name"], "spend_virtual_currency");
    // The whole parameter object is compared, so an extra key would fail too. Amounts are sent as
    // text, 250 as "250"; spending names the item, earning names the source.
    EXPECT_EQ(Analytics::Recent()[0]["params"],
              (nlohmann::json{{"virtual_currency_name", "gold"}, {"value", "250"}, {"item_name", "bow_3"}}));
    EXPECT_EQ(Analytics::Recent()[1]["params"],
              (nlohmann::json{{"virtual_currency_name", "gold"}, {"value", "70"}, {"source", "coinwin_reward"}}));
}

}  // namespace
}  // namespace kelvo::test
