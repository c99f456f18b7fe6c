// The reminders: twelve on leaving, due at the local time of leaving 1 to 30 days later and
// given to the service manager in UTC; returning removes them; the exact command lines; a
// desktop that cannot deliver says so once and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/NotificationManager.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Harness.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace kelvo::test {
namespace {

using Argv = std::vector<std::string>;

// The runner set in SetUp takes the place of starting real programs: it notes each command in
// `ran`, so the tests compare whole argument lists and nothing reaches the desktop. The
// notification service is one shared object, which is why it is reset both before and after a
// test.
class NotificationManagerTest : public ::testing::Test {
protected:
    Harness harness{3};
    std::vector<Argv> ran;
    std::string serviceState = "running";

    void SetUp() override {
        LocalNotifications::Get().Reset();
        // The lambda reads `serviceState` at the time of the call, so a test may change the state
        // after SetUp.
        LocalNotifications::Get().SetRunnerForTests([this](const Argv& argv) {
            ProgramResult r;
            r.status = 0;
            // The state query is answered but not recorded. That leaves the cancel and schedule
            // commands in `ran`, so tests can check its exact size.
            if (argv == Argv{"systemctl", "--user", "is-system-running"}) {
                r.output = serviceState + "\n";
                r.status = serviceState == "running" ? 0 : 1;
                return r;
            }
            ran.push_back(argv);
            return r;
        });
    }
    void TearDown() override {
        LocalNotifications::Get().Reset();
        DeviceClock::SetOffsetForTests(std::nullopt);
        DeviceClock::Reset();
    }
    // The offset and the local moment are both fixed before the component exists; 20:15 at offset
    // 7 stands for 13:15 UTC. The one frame lets the component start, which already issues a
    // cancel command.
    NotificationManager* Start(LocalDateTime local, int offsetHours) {
        DeviceClock::SetOffsetForTests(offsetHours * 3600);
        DeviceClock::SetLocal(local);
        auto* n = Node::Create("NotificationManager")->AddComponent<NotificationManager>();
        harness.Step();
        return n;
    }
    std::vector<Argv> Scheduled() const {
        std::vector<Argv> out;
        for (const Argv& a : ran)
            if (a[0] == "systemd-run") out.push_back(a);
        return out;
    }
    // Returns the text after the 14 characters of the prefix, or an empty string when the option
    // is absent, which then fails the comparison with a date.
    static std::string OnCalendar(const Argv& a) {
        for (const std::string& s : a)
            if (s.rfind("--on-calendar=", 0) == 0) return s.substr(14);
        return "";
    }
};

TEST_F(NotificationManagerTest, LeavingSetsTwelveRemindersInUtcAndReturningRemovesThem) {
    Start({2025, 1, 31, 20, 15, 40}, 7);
    ASSERT_EQ(ran.size(), 1u);  // the start removes what an earlier run left
    EXPECT_EQ(ran[0], LocalNotifications::CancelCommand());
    ran.clear();

    Engine::Get().SendApplicationPause(true);
    ASSERT_EQ(ran.front(), LocalNotifications::CancelCommand());
    const auto set = Scheduled();
    ASSERT_EQ(set.size(), 12u);
    // 20:15:40 less seven hours is 13:15:40, and the seconds are dropped.
    EXPECT_EQ(OnCalendar(set.front()), "2025-02-01 13:15:00 UTC");
    EXPECT_EQ(OnCalendar(set.back()), "2025-03-02 13:15:00 UTC");  // 2 March 20:15 at +07:00
    const Argv first = {"systemd-run",
                        "--user",
                        "--quiet",
                        "--collect",
                        "--unit=kelvo-game_channel0-d01",
                        "--on-calendar=2025-02-01 13:15:00 UTC",
                        "--timer-property=AccuracySec=1s"};
    // Guards the iterator range below. Arguments between `first` and `tail` are not compared.
    ASSERT_GE(set.front().size(), first.size());
    EXPECT_EQ(Argv(set.front().begin(), set.front().begin() + long(first.size())), first);
    // The double dash ends the options, so a text that starts with a dash is still taken as text.
    // The body is escaped as markup, while the title keeps its raw "<".
    const Argv tail = {"--", "New day <3", "Hey! Don&apos;t miss your login reward today!"};
    EXPECT_EQ(Argv(set.front().end() - 3, set.front().end()), tail);
    // The suffix is the day, not a running number: the twelfth reminder is d30.
    EXPECT_EQ(set.back()[4], "--unit=kelvo-game_channel0-d30");
    EXPECT_EQ(set.back().back(), "We have been apart for a long time. Come back to now! 👻");

    // Back before any is due: all of them go.
    ran.clear();
    Engine::Get().SendApplicationPause(false);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], LocalNotifications::CancelCommand());
}

TEST_F(NotificationManagerTest, LeavingTwiceKeepsOnlyTheLastScheduleAndALeapYearEndsOnTheFirst) {
    Start({2024, 1, 31, 20, 15, 0}, 7);
    Engine::Get().SendApplicationPause(true);
    Engine::Get().SendApplicationPause(false);
    // Drops the first departure's commands, so the twelve counted below belong to the second.
    ran.clear();
    Engine::Get().SendApplicationPause(true);
    // Each departure starts by removing the last one's.
    EXPECT_EQ(ran.front(), LocalNotifications::CancelCommand());
    const auto set = Scheduled();
    ASSERT_EQ(set.size(), 12u);
    // February 2024 has 29 days, so 30 days after 31 January is 1 March, not 2 March as in 2025.
    EXPECT_EQ(OnCalendar(set.back()), "2024-03-01 13:15:00 UTC");
}

TEST_F(NotificationManagerTest, NoServiceManagerIsOneLineAndTheGameGoesOn) {
    serviceState = "offline";
    // Capture begins before the start because the line may already be written there; the start and
    // three pause changes must yield one line between them.
    Log::StartCapture();
    Start({2025, 1, 31, 20, 15, 0}, 0);
    Engine::Get().SendApplicationPause(true);
    Engine::Get().SendApplicationPause(false);
    Engine::Get().SendApplicationPause(true);
    const auto lines = Log::StopCapture();
    int off = 0;
    for (const auto& l : lines) off += l.find("reminders are off") != std::string::npos;
    EXPECT_EQ(off, 1);
    EXPECT_TRUE(ran.empty());
    harness.Step(3);
}

TEST_F(NotificationManagerTest, ADryRunOnlyWritesTheCommandsDown) {
    LocalNotifications::Get().SetRunnerForTests({});
    // Set before Start, since the start issues a command of its own.
    LocalNotifications::Get().SetDryRun(true);
    Log::StartCapture();
    Start({2025, 1, 31, 20, 15, 0}, 0);
    Engine::Get().SendApplicationPause(true);
    const auto lines = Log::StopCapture();
    EXPECT_TRUE(ran.empty());
    int commands = 0;
    for (const auto& l : lines)
        commands += l.find("reminder command (not run): systemd-run") != std::string::npos;
    EXPECT_EQ(commands, 12);
}

TEST(LocalNotificationsTest, MarkupAndUnitNamesAreMadeSafe) {
    // The ampersands of the new entities are not escaped a second time.
    EXPECT_EQ(LocalNotifications::EscapeMarkup("<b>5 & 6</b>"), "&lt;b&gt;5 &amp; 6&lt;/b&gt;");
    EXPECT_EQ(LocalNotifications::UnitName("game_channel0", "d01"), "kelvo-game_channel0-d01");
    // The space, slash and semicolon each become one underscore; hyphens join the parts.
    EXPECT_EQ(LocalNotifications::UnitName("a b/c", "x;y"), "kelvo-a_b_c-x_y");
}

}  // namespace
}  // namespace kelvo::test
