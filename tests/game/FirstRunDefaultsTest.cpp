// The starting progress of a fresh install: written once, "IsFirstPlay" last, the language from
// the desktop, and never over a key that already holds something (a damaged "IsFirstPlay" on a
// played save must not send the player back to level 1 with no coins).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/FirstRunDefaults.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace kelvo::test {
namespace {

// Checks WriteFirstRunDefaults against saves that are empty, played or half written. SetUp gives
// each test a store in memory and a captured log. The function returns true when it filled in
// defaults and false when it left the progress alone; "IsFirstPlay" tells a finished save from an
// unfinished one, and keys already present keep their values in both cases. The tests therefore
// store a state, call the function and read the keys back.
class FirstRunDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Log::StartCapture();
    }
    void TearDown() override { Log::StopCapture(); }
};

TEST_F(FirstRunDefaultsTest, AFreshSaveGetsTheStartingProgressOnce) {
    ASSERT_TRUE(WriteFirstRunDefaults(true));
    struct Want {
        const char* key;
        int value;
    };
    // 99 is none of the wanted values, so a missing key cannot pass for a stored 0.
    for (const Want& w : {Want{SaveKeys::IsPlaySurvival, 1}, Want{SaveKeys::LevelSurvival, 1},
                          Want{SaveKeys::MaxLevelSurvival, 1}, Want{SaveKeys::IsFirstPlay, 1},
                          Want{SaveKeys::Day, 0}, Want{SaveKeys::Sound, 1}, Want{SaveKeys::Audio, 1},
                          Want{SaveKeys::Level, 1}, Want{SaveKeys::BestScore, 0},
                          Want{SaveKeys::Gold, 0}, Want{SaveKeys::Language, 0},
                          Want{SaveKeys::Heal, 1}, Want{SaveKeys::Shield, 1},
                          Want{SaveKeys::TimeOfGift, 5}, Want{SaveKeys::CurBow, 0},
                          Want{SaveKeys::CurOutfit, -1}}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(w.key)) << w.key;
        EXPECT_EQ(PlayerPrefs::GetInt(w.key, 99), w.value) << w.key;
    }
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), std::vector<int>{0});
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::LastOpenDay), DailyBonusManager::DayText());

    // The player plays; the next launch writes nothing.
    PlayerPrefs::SetInt(SaveKeys::Level, 10);
    PlayerPrefs::SetInt(SaveKeys::Gold, 640);
    PlayerPrefs::SetInt(SaveKeys::LevelSurvival, 4);
    // Level, gold and survival level now differ from their defaults, so a second round of writing
    // would show.
    EXPECT_FALSE(WriteFirstRunDefaults(true));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Level), 10);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 640);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 4);
}

TEST_F(FirstRunDefaultsTest, AGermanDesktopStartsInGerman) {
    const char* before = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    WriteFirstRunDefaults(true);
    // The environment belongs to the whole process, so later tests would start in German without
    // this. A variable that was unset is removed, since setting it to "" would leave it defined.
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Language), 2);
}

TEST_F(FirstRunDefaultsTest, ADamagedFirstPlayFlagResetsNothing) {
    struct Case {
        const char* what;
        StoredValue damaged;
    };
    // Both are the wrong kind for a flag kept as an int, the float too, even though it equals 1.
    for (const Case& c : {Case{"text", StoredValue(std::string("yes"))},
                          Case{"float", StoredValue(1.0f)}}) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::UseMemory();
        Log::StartCapture();
        PlayerPrefs::SetInt(SaveKeys::Level, 10);
        PlayerPrefs::SetInt(SaveKeys::Gold, 777);
        PlayerPrefs::SetInt(SaveKeys::Heal, 6);
        PlayerPrefs::SetInt(SaveKeys::CurBow, 12);
        PlayerPrefs::SetInt(SaveKeys::IsPlaySurvival, 1);
        PlayerPrefs::SetInt(SaveKeys::LevelSurvival, 7);
        // Written through the store itself, since SetInt could only leave an int here.
        PlayerPrefs::Store().Write(SaveKeys::IsFirstPlay, c.damaged);

        // An unreadable flag is not treated like a missing one: the call reports that no defaults
        // were written, and the progress below stays.
        EXPECT_FALSE(WriteFirstRunDefaults(true));
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Level), 10);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 777);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Heal), 6);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurBow), 12);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 7);
        // The flag is repaired in passing: it now holds the int 1, so the next launch can read it.
        std::optional<StoredValue> flag = PlayerPrefs::Store().Read(SaveKeys::IsFirstPlay);
        ASSERT_TRUE(flag);
        EXPECT_EQ(KindOf(*flag), ValueKind::Int);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFirstPlay), 1);
        EXPECT_TRUE(Log::CapturedContains("\"IsFirstPlay\" is unreadable"));
    }
}

TEST_F(FirstRunDefaultsTest, ARunKilledHalfWayFinishesOnTheNextLaunch) {
    // The first launch was killed after a few defaults, before "IsFirstPlay".
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0});
    PlayerPrefs::SetInt(SaveKeys::Day, 0);
    PlayerPrefs::SetInt(SaveKeys::Sound, 0);  // already switched off by the player
    // With no flag the writing goes on, but key by key: Sound keeps its 0 instead of the default
    // 1, while the absent Level, Heal and CurOutfit are filled in.
    EXPECT_TRUE(WriteFirstRunDefaults(true));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Sound), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Level), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Heal), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurOutfit), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFirstPlay), 1);
}

}  // namespace
}  // namespace kelvo::test
