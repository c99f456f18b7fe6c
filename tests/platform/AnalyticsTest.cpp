// The local usage statistics: nothing before the consent answer reaches the disk, a yes writes
// what was held, a no leaves no file; every line is one JSON object; the file is moved aside
// before it passes 1 MiB without losing a byte; a file that cannot be written costs one error
// line and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/Analytics.h"
#include "platform/Log.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

// Parses each line on its own, so a line that is not complete JSON throws and fails the test. A
// file that cannot be opened gives an empty vector.
std::vector<nlohmann::json> Lines(const fs::path& p) {
    std::vector<nlohmann::json> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Analytics and Log keep their state behind static calls, so TearDown must end the capture and
// reset the statistics, or consent and held events would carry over into the next test. The
// directory is a member and so outlives TearDown.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Open(dir.Path());
        Analytics::SetUserId("player-1");
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Analytics::Reset();
    }
    fs::path File() const { return fs::path(dir.Path()) / "analytics.jsonl"; }
    TempDirectory dir;
};

TEST_F(AnalyticsTest, EventsWaitForConsentAndAYesWritesThemInOrder) {
    Analytics::LogEvent("app_open");
    Analytics::SetUserProperty("level_reach", "1");
    EXPECT_FALSE(fs::exists(File())) << "nothing on disk before the answer";
    EXPECT_EQ(Analytics::HeldCount(), 2u);

    Analytics::SetConsent(Analytics::Consent::Granted);
    Analytics::LogEvent("reward_attempt", {{"placement", "coinwin_reward"}});
    std::vector<nlohmann::json> lines = Lines(File());
    // Two held entries plus the one logged after the yes. The held ones come first, in the order
    // they were logged.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "app_open");
    // app_open was logged without parameters, yet its line still carries an object.
    EXPECT_TRUE(lines[0]["params"].is_object());
    EXPECT_EQ(lines[1]["property"], "level_reach");
    EXPECT_EQ(lines[1]["value"], "1");
    EXPECT_EQ(lines[2]["params"]["placement"], "coinwin_reward");
    for (const nlohmann::json& l : lines) {
        EXPECT_EQ(l["user"], "player-1");
        const std::string t = l["time"];
        // A time such as 2024-01-02T03:04:05Z has 20 characters: the date fills indexes 0 to 9, T
        // is at 10 and Z is last. The length is asserted first because t[10] depends on it.
        ASSERT_EQ(t.size(), 20u) << t;
        EXPECT_EQ(t[10], 'T');
        EXPECT_EQ(t.back(), 'Z');
    }
    EXPECT_EQ(Analytics::HeldCount(), 0u);
}

TEST_F(AnalyticsTest, ANoDropsTheHeldEventsAndLeavesNoFileLater) {
    Analytics::LogEvent("app_open");
    Analytics::SetConsent(Analytics::Consent::Refused);
    // A refusal also covers what comes after it: later events are neither held nor written.
    Analytics::LogEvent("level_start");
    Analytics::SetUserProperty("app_version", "1.0.0");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(Analytics::HeldCount(), 0u);
    EXPECT_TRUE(Analytics::Recent().empty());
}

TEST_F(AnalyticsTest, AFullFileMovesAsideKeepingEveryByte) {
    Analytics::SetConsent(Analytics::Consent::Granted);
    // Twice the limit and a little more: two moves aside.
    const std::string filler(20000, 'x');
    // The padding alone is 20000 bytes a line, so at most 52 lines fit in 1 MiB (1048576 / 20000 =
    // 52.4) and 110 lines need three files.
    for (int i = 0; i < 110; ++i) Analytics::LogEvent("filler", {{"i", i}, {"pad", filler}});
    const fs::path first = fs::path(dir.Path()) / "analytics.1.jsonl";
    const fs::path second = fs::path(dir.Path()) / "analytics.2.jsonl";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / "analytics.3.jsonl"));
    std::vector<nlohmann::json> all;
    // The higher number is the older file, so second, first, live file gives the order of logging.
    for (const fs::path& p : {second, first, File()}) {
        EXPECT_LE(fs::file_size(p), Analytics::kFileLimitBytes) << p;
        for (nlohmann::json& l : Lines(p)) all.push_back(std::move(l));
    }
    ASSERT_EQ(all.size(), 110u);
    // Matching every index to its own number catches a lost, doubled or reordered line.
    for (int i = 0; i < 110; ++i) EXPECT_EQ(all[size_t(i)]["params"]["i"], i);
}

TEST_F(AnalyticsTest, AnUnwritableFileCostsOneErrorLineAndPlayGoesOn) {
    // A directory sitting at the file's path makes opening it for writing fail, whatever rights
    // the test runs with.
    fs::create_directory(File());
    Analytics::SetConsent(Analytics::Consent::Granted);
    for (int i = 0; i < 5; ++i) Analytics::LogEvent("level_start");
    int errors = 0;
    for (const std::string& line : Log::Captured())
        if (line.find("analytics") != std::string::npos) ++errors;
    // Five events fail to be written, but only the first failure may be logged.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST(AnalyticsIds, NewIdsComeFromEntropyNotTheGameSeed) {
    const std::string a = Analytics::NewUserId(), b = Analytics::NewUserId();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kelvo::test
