// Where the saved progress goes: the command line, then the XDG data folder, then home.
#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempDirectory.h"
#include "platform/Log.h"

namespace kelvo {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* name;
    std::optional<std::string> cli, xdg;  // relative to the test folder unless starting with '='
    std::string expected;                 // relative to the test folder
};

// A value starting with '=' is used as written (a relative XDG_DATA_HOME).
std::string InDir(const test::TempDirectory& dir, const std::string& value) {
    return value.starts_with("=") ? value.substr(1) : dir / value;
}

class ResolveDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(ResolveDataDirTest, PicksAndCreatesTheFolder) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    const DataDirCase& c = GetParam();
    ScopedEnv home("HOME", dir / "home");
    ScopedEnv xdg("XDG_DATA_HOME",
                  c.xdg ? std::optional<std::string>(InDir(dir, *c.xdg)) : std::nullopt);
    const std::string got = ResolveDataDir(c.cli ? InDir(dir, *c.cli) : "");
    EXPECT_EQ(got, dir / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(got));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ResolveDataDirTest,
    ::testing::Values(
        DataDirCase{"CommandLineWins", "cli/deep/dir", "xdg", "cli/deep/dir"},
        DataDirCase{"XdgDataHome", std::nullopt, "xdg", "xdg/kelvo"},
        DataDirCase{"HomeWithoutXdg", std::nullopt, std::nullopt, "home/.local/share/kelvo"},
        DataDirCase{"EmptyXdgIsIgnored", std::nullopt, "=", "home/.local/share/kelvo"},
        DataDirCase{"RelativeXdgIsIgnored", std::nullopt, "=relative/xdg",
                    "home/.local/share/kelvo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveDataDir, ReportsAFolderThatCannotBeMade) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    test::WriteFileBytes(dir / "blocker", "x");
    Log::StartCapture();
    EXPECT_EQ(ResolveDataDir(dir / "blocker/data"), dir / "blocker/data");
    EXPECT_TRUE(Log::CapturedContains("cannot create data folder " + (dir / "blocker/data")));
    Log::StopCapture();
}

}  // namespace
}  // namespace kelvo
