#include "game/FirstRunDefaults.h"

#include <optional>
#include <string>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SystemLanguage.h"

namespace kelvo {

namespace {

void SetIntIfAbsent(const char* key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

// A flag key: absent (nullopt), or its integer; a value of another kind is logged, stored back
// as 1 (the flag was set once, or it would not be there) and read as 1.
std::optional<int> ReadFlag(const char* key) {
    std::optional<StoredValue> stored = PlayerPrefs::Store().Read(key);
    if (!stored) return std::nullopt;
    if (const int* v = std::get_if<int>(&*stored)) return *v;
    Log::Error("saved \"", key, "\" is unreadable (not a whole number); it is stored back as 1 ",
               "and nothing else is reset");
    PlayerPrefs::SetInt(key, 1);
    return 1;
}

}  // namespace

bool WriteFirstRunDefaults(bool withLastOpenDay) {
    std::optional<int> survival = ReadFlag(SaveKeys::IsPlaySurvival);
    if (!survival || *survival == 0) {
        SetIntIfAbsent(SaveKeys::LevelSurvival, 1);
        SetIntIfAbsent(SaveKeys::MaxLevelSurvival, 1);
        PlayerPrefs::SetInt(SaveKeys::IsPlaySurvival, 1);
    }

    std::optional<int> firstPlay = ReadFlag(SaveKeys::IsFirstPlay);
    if (firstPlay && *firstPlay != 0) return false;
    if (!PlayerPrefs::HasKey(SaveKeys::BowUnlocked))
        PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0});
    SetIntIfAbsent(SaveKeys::Day, 0);
    if (withLastOpenDay && !PlayerPrefs::HasKey(SaveKeys::LastOpenDay))
        PlayerPrefs::SetString(SaveKeys::LastOpenDay, DailyBonusManager::DayText());
    SetIntIfAbsent(SaveKeys::Sound, 1);
    SetIntIfAbsent(SaveKeys::Audio, 1);
    SetIntIfAbsent(SaveKeys::Level, 1);
    SetIntIfAbsent(SaveKeys::BestScore, 0);
    SetIntIfAbsent(SaveKeys::Gold, 0);
    SetIntIfAbsent(SaveKeys::Language, SystemLanguageIndex());
    SetIntIfAbsent(SaveKeys::Heal, 1);
    SetIntIfAbsent(SaveKeys::Shield, 1);
    SetIntIfAbsent(SaveKeys::TimeOfGift, 5);
    SetIntIfAbsent(SaveKeys::CurBow, 0);
    SetIntIfAbsent(SaveKeys::CurOutfit, -1);
    // Last: a run killed before this line writes the rest on the next launch.
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    if (!firstPlay) Log::Info("first run: the starting progress is saved");
    return !firstPlay.has_value();
}

}  // namespace kelvo
