// The device clock: set to a local moment it runs on with true frame time (hitches included),
// its zone can be fixed for tests, and the --date text is read strictly.
#include <gtest/gtest.h>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Time.h"

using namespace kelvo;

namespace {
class DeviceClockTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, and the test of the unset clock relies on this
    // reset after another test has set it.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(DeviceClockTest, ASetClockRunsOnWithTheFramesUncut) {
    // Fixing the zone at +7 hours makes 20:15 local equal 13:15 UTC on any machine; otherwise the
    // expected UTC value would depend on where the test runs.
    DeviceClock::SetOffsetForTests(7 * 3600);
    DeviceClock::SetLocal({2025, 1, 31, 20, 15, 0});
    // 2025-01-31 13:15:00 UTC.
    EXPECT_DOUBLE_EQ(DeviceClock::NowUtc(), 1738329300.0);
    EXPECT_EQ(DeviceClock::LocalOffsetSeconds(), 7 * 3600);
    // The same frame moves the two clocks differently: game time gains only its maximum step,
    // while the device clock gains the full 2 s, from 1738329300 to 1738329302.
    Engine::Get().Frame(2.0f, false);  // a hitch the game clock cuts to 0.1 s
    EXPECT_NEAR(Time::unscaledTime, Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(DeviceClock::NowUtc(), 1738329302.0, 1e-6);
    std::tm local = DeviceClock::NowLocalTm();
    // std::tm counts years from 1900 and months from 0, hence the additions.
    EXPECT_EQ(local.tm_year + 1900, 2025);
    EXPECT_EQ(local.tm_mon + 1, 1);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_hour, 20);
    EXPECT_EQ(local.tm_min, 15);
    EXPECT_EQ(local.tm_sec, 2);
}

TEST_F(DeviceClockTest, UnsetItFollowsTheSystemClock) {
    EXPECT_FALSE(DeviceClock::IsSet());
    const double now = double(std::time(nullptr));
    // std::time gives whole seconds and can lag the true time by almost one; the rest of the
    // tolerance covers the gap between the two readings.
    EXPECT_NEAR(DeviceClock::NowUtc(), now, 2.0);
}

TEST_F(DeviceClockTest, TheRealTimeCounterSumsTheFrames) {
    // Only the difference is checked, so the counter's starting value does not matter. The 0.5 s
    // frame is longer than the game clock's cut, so a sum of cut frames would fall short.
    const double before = DeviceClock::RealTimeSeconds();
    Engine::Get().Frame(0.5f, false);
    Engine::Get().Frame(1.0f / 60.0f, false);
    EXPECT_NEAR(DeviceClock::RealTimeSeconds() - before, 0.5 + 1.0 / 60.0, 1e-6);
}

struct DateCase {
    const char* name;
    const char* text;
    bool ok;
    // Compared only when `ok` is true; rejected texts leave it empty.
    LocalDateTime want;
};

// The log names the case, not its bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class DateOption : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateOption, IsReadStrictly) {
    const DateCase& c = GetParam();
    auto got = DeviceClock::ParseLocal(c.text);
    // This has to be an ASSERT: if a text that should parse is refused, the test must stop before
    // reading the empty optional below.
    ASSERT_EQ(got.has_value(), c.ok) << c.text;
    if (!c.ok) return;
    EXPECT_EQ(got->year, c.want.year);
    EXPECT_EQ(got->month, c.want.month);
    EXPECT_EQ(got->day, c.want.day);
    EXPECT_EQ(got->hour, c.want.hour);
    EXPECT_EQ(got->minute, c.want.minute);
    EXPECT_EQ(got->second, c.want.second);
}

// The dates probe the calendar as well as the format: February 29 is accepted in 2024, a leap
// year, and refused in 2023. The final lambda uses each case's name as the test's name, so names
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateOption,
    ::testing::Values(DateCase{"a_date_alone_is_noon", "2023-12-26", true, {2023, 12, 26, 12, 0, 0}},
                      DateCase{"hours_and_minutes", "2023-12-29T23:59", true, {2023, 12, 29, 23, 59, 0}},
                      DateCase{"with_seconds", "2024-02-29T08:05:09", true, {2024, 2, 29, 8, 5, 9}},
                      DateCase{"the_31st_of_february", "2023-02-31", false, {}},
                      DateCase{"the_29th_of_february_in_a_common_year", "2023-02-29", false, {}},
                      DateCase{"hour_24", "2023-12-26T24:00", false, {}},
                      DateCase{"a_space_for_the_T", "2023-12-26 10:00", false, {}},
                      DateCase{"trailing_text", "2023-12-26T10:00:00Z", false, {}},
                      DateCase{"two_digit_year", "23-12-26", false, {}},
                      DateCase{"empty", "", false, {}}),
    [](const ::testing::TestParamInfo<DateCase>& i) { return std::string(i.param.name); });
