// The per-machine window settings file: what is written is read back; a missing file gives the
// defaults quietly, a damaged one the defaults with one error line, and the saved progress
// next to it is never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/WindowSettings.h"

namespace kelvo::test {
namespace {

// Each test works in a temporary directory of its own and compares whole WindowSettings values,
// while a Log capture records what Load has to say. Here the capture opens before the first Load
// and closes after the last, so a missing file, a full save and a save without a place must all
// pass in silence. The damaged-file test writes bad bytes itself and expects the opposite: one
// line, and default settings.
TEST(WindowSettingsTest, WhatIsSavedIsReadBack) {
    TempDirectory dir;
    Log::StartCapture();
    EXPECT_EQ(WindowSettings::Load(dir.Path()), WindowSettings{}) << "a first run";
    WindowSettings s;
    s.fullscreen = true;
    s.width = 1024;
    s.height = 768;
    s.x = -40;
    s.y = 25;
    ASSERT_TRUE(s.Save(dir.Path()));
    EXPECT_EQ(WindowSettings::Load(dir.Path()), s);
    // The second save goes over a file that held -40 and 25. Reading back an equal value shows
    // that an absent place is stored as absent and that the old numbers do not linger.
    s.x.reset();
    s.y.reset();
    ASSERT_TRUE(s.Save(dir.Path()));
    EXPECT_EQ(WindowSettings::Load(dir.Path()), s) << "no place: centred";
    EXPECT_TRUE(Log::StopCapture().empty()) << "nothing to complain about";
}

TEST(WindowSettingsTest, ADamagedFileGivesTheDefaultsWithOneErrorAndTheSaveIsUntouched) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    // Some cases are valid JSON with a single wrong part. A width of 3 spoils the file although
    // 720 is given beside it, and an x without a y is no place at all.
    const Case cases[] = {
        {"cut short", "{\"fullscreen\": tr"},
        {"not an object", "[1, 2]"},
        {"a size too small", "{\"width\": 3, \"height\": 720}"},
        {"a size as text", "{\"width\": \"big\"}"},
        {"fullscreen as a number", "{\"fullscreen\": 1}"},
        {"a place with one half", "{\"x\": 10}"},
        {"binary junk", "\x01\x02\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        // The preferences file is opened in the same directory as the settings file. Its write
        // time is taken after SetInt and before Load, so a write caused by Load would show as a
        // changed time.
        PlayerPrefs::OpenFile(dir.Path());
        PlayerPrefs::SetInt("Level", 12);
        const std::string prefsPath = dir / "prefs.sqlite3";
        const auto prefsBefore = std::filesystem::last_write_time(prefsPath);
        WriteFileBytes(WindowSettings::PathIn(dir.Path()), c.bytes);
        Log::StartCapture();
        EXPECT_EQ(WindowSettings::Load(dir.Path()), WindowSettings{});
        const auto lines = Log::StopCapture();
        // This has to be an ASSERT because the next check indexes lines[0], which does not exist
        // when nothing was logged.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("window.json"), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(WindowSettings::PathIn(dir.Path())))
            << "the bad file is moved aside, not overwritten";
        EXPECT_EQ(std::filesystem::last_write_time(prefsPath), prefsBefore);
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12);
        // Goes back to in-memory preferences before `dir` leaves scope, so the next case starts by
        // opening a file in its own directory.
        PlayerPrefs::UseMemory();
    }
}

}  // namespace
}  // namespace kelvo::test
