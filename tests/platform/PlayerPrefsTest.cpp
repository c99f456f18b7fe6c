// The facade the game saves through: memory until a file is opened, the file after, and memory
// again when the disk refuses.
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace kelvo {
namespace {

// PlayerPrefs is reached through static calls, so its current store is shared by the tests. Each
// one therefore starts by dropping the previous store and ends on a memory store.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        PlayerPrefs::Use(nullptr);  // as at launch
    }
    // No store may outlive the folder it writes to.
    void TearDown() override { PlayerPrefs::UseMemory(); }
    test::TempDirectory dir_;
};

TEST_F(PlayerPrefsTest, KeepsValuesInMemoryUntilAFileIsOpened) {
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&PlayerPrefs::Store()), nullptr);
    // Switching to memory again installs an empty store even though memory was already in use, so
    // unsaved values are lost.
    PlayerPrefs::UseMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, OpenFileSavesAcrossReopen) {
    // Neither folder level exists yet, so OpenFile has to create both before it can place the
    // database there.
    const std::string dataDir = dir_ / "nested/data";
    ASSERT_TRUE(PlayerPrefs::OpenFile(dataDir));
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.sqlite3"));
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Robin");

    // Leaving the file store first means the values read after the second OpenFile must come from
    // disk.
    PlayerPrefs::UseMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_TRUE(PlayerPrefs::OpenFile(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
    // 0.25 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Robin");
    // The key exists but holds the integer 40. Asking for it as a string gives the default, not
    // "40".
    EXPECT_EQ(PlayerPrefs::GetString("coins", "n/a"), "n/a");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
}

TEST_F(PlayerPrefsTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    const std::string blocker = dir_ / "blocker";
    // An ordinary file now sits where the data folder would go, so OpenFile cannot create its
    // database inside it.
    test::WriteFileBytes(blocker, "x");
    Log::StartCapture();
    EXPECT_FALSE(PlayerPrefs::OpenFile(blocker));
    EXPECT_TRUE(Log::CapturedContains("cannot open saved progress"));
    Log::StopCapture();
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&PlayerPrefs::Store()), nullptr);
    PlayerPrefs::SetInt("coins", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
}

}  // namespace
}  // namespace kelvo
