// The start of each day and the missions' rules: the mission week's counter, weekly plans, the
// day's resets, and whether each mission is done.
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

// One "not done" state per mission place: written to each weekday when a plan starts, and returned
// by StatesOf for a weekday out of range.
const std::vector<int> kSixZeros(kMissionPlaces, 0);

// The counters of the day: each starts again from zero on a new day.
constexpr const char* kDailyResetKeys[] = {
    SaveKeys::PlayMode2PlayerNTime, SaveKeys::PlayModeCampainNTime, SaveKeys::ShareGameNTime,
    SaveKeys::UseNHeal,             SaveKeys::UseNShield,           SaveKeys::WinAbsoluteNTime,
    SaveKeys::CountPassLevel,       SaveKeys::WatchAds,             SaveKeys::CountWatchAdsBonus,
    SaveKeys::IsFreeRefresh,        SaveKeys::Goldhalloween,        SaveKeys::HealHalloween,
    SaveKeys::ShieldHalloween};

bool Owns(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- The mission week ----

int DailyBonusManager::WeekdayOf(int dayMission) {
    // A counter still at 0 is raised to 1, and 1 to 7 stand for themselves. Beyond that the
    // remainder decides: 8 and 15 give 1, 13 gives 6, and 14 leaves 0, which stands for the
    // seventh day.
    if (dayMission < 8) return std::max(1, dayMission);
    const int w = dayMission % 7;
    return w == 0 ? 7 : w;
}

bool DailyBonusManager::IsWeeklyPlan() {
    // The threshold matches the first draw in UpdateDateDataDailyMission, which happens when the
    // counter reaches 8; both must change together, or EntryOf would look for variants that were
    // not drawn.
    return PlayerPrefs::GetInt(SaveKeys::DayMission) >= 8;
}

void DailyBonusManager::UpdateDateDataDailyMission() {
    if (missionPlans.Empty()) missionPlans = MissionPlans::Load(missionData);
    const int today = Today();

    // 1. Days since the last opening.
    if (PlayerPrefs::GetInt(SaveKeys::IsFirstMission) != 0) {
        const std::string stored = PlayerPrefs::GetString(SaveKeys::LastOpenDayMission);
        // An empty text skips the parser, so a missing date and an unreadable one end in the same
        // branch and differ only in the logged message.
        const std::optional<int> last = stored.empty() ? std::nullopt : DayNumber(stored);
        if (last) {
            lastOpenedDaysMission = today - *last;
        } else {
            // Counting a lost date as today would freeze every reset for good.
            Log::Error("\"LastOpenDayMission\" ",
                       stored.empty() ? std::string("is missing")
                                      : "holds \"" + stored + "\", which cannot be read",
                       "; today counts as a new day");
            lastOpenedDaysMission = 1;
        }
    } else {
        // The counter starts at 0 because the step below raises it in this same call: the forced
        // difference of 1 makes the very first opening day 1.
        PlayerPrefs::SetInt(SaveKeys::DayMission, 0);
        for (const char* key : SaveKeys::DayKeys) PrefsArray::SetIntArray(key, kSixZeros);
        PlayerPrefs::SetInt(SaveKeys::IsFirstMission, 1);
        lastOpenedDaysMission = 1;
    }

    // 3. One step of the mission week per opening day, whatever the gap; the eighth, fifteenth,
    // twenty-second... opening day draws a new weekly plan.
    int c = PlayerPrefs::GetInt(SaveKeys::DayMission);
    // A gap of 1 or of 10 days adds a single step; 0 or a negative difference, from a clock set
    // back, adds none.
    if (lastOpenedDaysMission > 0) {
        c += 1;
        PlayerPrefs::SetInt(SaveKeys::DayMission, c);
        PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DayText());
        // True for 8, 15 and 22. The test for more than 7 keeps out 1, whose remainder is also 1
        // but which belongs to the fixed first week.
        if (c > 7 && c % 7 == 1) SetNewMission();
    }
    // 4. A save that went past the first week without ever drawing a plan starts its weeks now.
    if (c > 8 && PrefsArray::GetIntArray(SaveKeys::Day1Week).empty()) {
        c = 8;
        PlayerPrefs::SetInt(SaveKeys::DayMission, c);
        PlayerPrefs::SetString(SaveKeys::LastOpenDayMission, DayText());
        SetNewMission();
    }

    // 5. Covers over the weekdays still ahead.
    const int w = WeekdayOf(c);
    // The weekday counts from 1 and the covers from 0: on weekday 3 the covers 0 to 2 are hidden
    // and those from 3 on are shown.
    for (int i = 0; i < int(notDay.size()); ++i) Show(notDay[size_t(i)], i >= w);

    // 6. The day's panels.
    UIManager* ui = UIManager::instance;
    if (lastOpenedDaysMission <= 0) {
        if (ui) ui->RunGiftChainAfterVideoBonus();
        if (ui) ui->idBowBonusWatAdsBonusPanel =
                PrefsArray::GetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel);
    } else {
        // The saved counters and the bow list are cleared before the video panel is opened, so
        // that it starts from the new day's values.
        for (const char* key : kDailyResetKeys) PlayerPrefs::SetInt(key, 0);
        PrefsArray::SetIntArray(SaveKeys::IDBowBonusWatAdsBonusPanel, {});
        if (GameController* gc = GameController::instance) gc->countWatchAdsBonus = 0;
        if (ui) ui->ShowWatchAdsBonusPanel();
    }

    // 7. The videos of the day's chain already watched.
    if (GameController* gc = GameController::instance)
        gc->countWatchAdsBonus = PlayerPrefs::GetInt(SaveKeys::CountWatchAdsBonus);
}

void DailyBonusManager::SetNewMission() {
    Log::Info("Set New Mission");
    // Repeated here because the pools below are needed even when this method is called without the
    // start of day having loaded them.
    if (missionPlans.Empty()) missionPlans = MissionPlans::Load(missionData);
    PlayerPrefs::SetInt(SaveKeys::IsRewarded, 0);
    for (const char* key : SaveKeys::DayKeys) PrefsArray::SetIntArray(key, kSixZeros);
    std::vector<int> bows(kMissionDays, 0);
    for (int d = 0; d < kMissionDays; ++d) {
        std::vector<int> variants(kMissionPlaces, 0);
        for (int p = 0; p < kMissionPlaces; ++p) {
            // A place without a pool in the content counts as 0 and stores variant 0; EntryOf
            // later finds no such mission and returns null instead of reading out of range.
            const int pool = p < int(missionPlans.weekMissions.size())
                                 ? int(missionPlans.weekMissions[size_t(p)].contentWeekMissions.size())
                                 : 0;
            const int v = pool > 0 ? Random::Range(0, pool) : 0;
            variants[size_t(p)] = v;
            // Only place 1 has bow missions, and its first kBowGroups variants each stand for a
            // group of bows. The actual bow is drawn now and saved, so the goal stays the same all
            // week; other variants leave 0. Adding 1 makes the last bow reachable: a group from 3
            // to 5 needs Range(3, 6).
            if (p == 1 && v < kBowGroups) {
                const BowGroup g = kMissionBowGroups[v];
                bows[size_t(d)] = Random::Range(g.first, g.last + 1);
            }
        }
        PrefsArray::SetIntArray(SaveKeys::DayWeekKeys[d], variants);
    }
    // Under this key lies one bow number per weekday, not a count; MissionHolds reads it back for
    // the bow missions.
    PrefsArray::SetIntArray(SaveKeys::CountMission, bows);
}

// ---- One mission ----

std::vector<int> DailyBonusManager::StatesOf(int day) {
    if (day < 0 || day >= kMissionDays) return kSixZeros;
    std::vector<int> states = PrefsArray::GetIntArray(SaveKeys::DayKeys[day]);
    if (states.size() < size_t(kMissionPlaces)) {
        // A key that was never written is normal and stays silent; only an array that exists but
        // is too short is logged.
        if (PlayerPrefs::HasKey(SaveKeys::DayKeys[day]))
            Log::Error("\"", SaveKeys::DayKeys[day], "\" holds ", states.size(),
                       " mission states instead of 6; the missing ones count as not done");
        // Entries that are there survive: four saved states come back followed by two zeros. The
        // repaired array is returned but not written back.
        states.resize(size_t(kMissionPlaces), 0);
    }
    // Anything outside 0 to 2 becomes "not done", so callers can compare states without checking
    // them again.
    for (int& s : states)
        if (s < 0 || s > 2) s = 0;
    return states;
}

const MissionConvertlanguage* DailyBonusManager::EntryOf(int day, int place) const {
    if (day < 0 || day >= kMissionDays || place < 0 || place >= kMissionPlaces) return nullptr;
    // The first week takes its missions by weekday and place straight from the content. Either way
    // the result points into missionPlans, so it must not be kept across a reload of the plans.
    if (!IsWeeklyPlan()) {
        if (day >= int(missionPlans.dataMissions.size())) return nullptr;
        const auto& missions = missionPlans.dataMissions[size_t(day)].mission;
        return place < int(missions.size()) ? &missions[size_t(place)] : nullptr;
    }
    const std::vector<int> variants = PrefsArray::GetIntArray(SaveKeys::DayWeekKeys[day]);
    if (place >= int(variants.size())) {
        Log::Error("\"", SaveKeys::DayWeekKeys[day], "\" names no mission for place ", place,
                   "; that mission cannot be claimed");
        return nullptr;
    }
    if (place >= int(missionPlans.weekMissions.size())) return nullptr;
    const auto& pool = missionPlans.weekMissions[size_t(place)].contentWeekMissions;
    const int v = variants[size_t(place)];
    // The saved variant is only an index, so it is checked against the pool as loaded now, which
    // may be shorter than the one it was drawn from.
    if (v < 0 || v >= int(pool.size())) {
        Log::Error("\"", SaveKeys::DayWeekKeys[day], "\" names mission ", v, " of place ", place,
                   ", which its pool of ", pool.size(), " does not have; it cannot be claimed");
        return nullptr;
    }
    return &pool[size_t(v)];
}

// The value is not capped at the goal, so it can exceed countMission. Where the game, UI or
// upgrade object is absent, its share counts as 0.
int DailyBonusManager::MissionProgress(const MissionConvertlanguage& entry, int day,
                                       const std::vector<int>& states) const {
    const GameController* gc = GameController::instance;
    const UIManager* ui = UIManager::instance;
    switch (entry.dailyMission) {
        case DailyMission::Earngold: return gc ? gc->maxGold : 0;
        case DailyMission::UnlockNBow: {
            int points = ui ? int(ui->bowUnlockeds.size()) : 0;
            if (const UpgradeManager* up = UpgradeManager::instance)
                for (int level : up->bowLevel)
                    if (level >= 1 && level <= 6) points += 3 * level;
            return points;
        }
        case DailyMission::UnlockNOutfit: return ui ? int(ui->outfitUnlockeds.size()) : 0;
        case DailyMission::ReachLevel: return gc ? gc->level : 0;
        case DailyMission::PlayModeCampainNTime:
            return PlayerPrefs::GetInt(SaveKeys::PlayModeCampainNTime);
        case DailyMission::PlayMode2PlayerNTime:
            return PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime);
        case DailyMission::WinAbsoluteNTime: return PlayerPrefs::GetInt(SaveKeys::WinAbsoluteNTime);
        case DailyMission::UseNShield: return PlayerPrefs::GetInt(SaveKeys::UseNShield);
        case DailyMission::UseNHeal: return PlayerPrefs::GetInt(SaveKeys::UseNHeal);
        case DailyMission::ShareGameNTime: return PlayerPrefs::GetInt(SaveKeys::ShareGameNTime);
        case DailyMission::PassNLevel: return PlayerPrefs::GetInt(SaveKeys::CountPassLevel);
        case DailyMission::WatchAdsNTimes: return PlayerPrefs::GetInt(SaveKeys::WatchAds);
        case DailyMission::CompleteAllMission: {
            int done = 0;
            // The last place is left out so that a mission standing there does not count itself.
            // State 1 is enough, so the others need not be claimed first.
            for (int p = 0; p < kMissionPlaces - 1 && p < int(states.size()); ++p)
                if (states[size_t(p)] >= 1) ++done;
            return done;
        }
        case DailyMission::UnlockBow:
        case DailyMission::UnlockOutfit:
        // These kinds are yes or no, so the answer comes from MissionHolds, which in turn calls
        // this method for the remaining kinds. A kind must be worked out directly in one of the
        // two, or they would call each other without end.
        case DailyMission::InstantComplete: return MissionHolds(entry, day, states) ? 1 : 0;
    }
    return 0;
}

bool DailyBonusManager::MissionHolds(const MissionConvertlanguage& entry, int day,
                                     const std::vector<int>& states) const {
    const UIManager* ui = UIManager::instance;
    switch (entry.dailyMission) {
        case DailyMission::UnlockBow: {
            int bow = entry.countMission;
            // In a weekly plan the bow drawn by SetNewMission for this weekday replaces the number
            // in the entry.
            if (IsWeeklyPlan()) {
                const std::vector<int> bows = PrefsArray::GetIntArray(SaveKeys::CountMission);
                if (day < 0 || day >= int(bows.size())) {
                    Log::Error("\"CountMission\" names no bow for weekday ", day + 1,
                               "; its bow mission cannot be done");
                    return false;
                }
                bow = bows[size_t(day)];
            }
            return ui && Owns(ui->bowUnlockeds, bow);
        }
        case DailyMission::UnlockOutfit: return ui && Owns(ui->outfitUnlockeds, entry.countMission);
        case DailyMission::InstantComplete: return true;
        case DailyMission::CompleteAllMission:
            // The goal is all the other places, five of six, whatever countMission says.
            return MissionProgress(entry, day, states) >= kMissionPlaces - 1;
        // Passing the goal counts as reaching it: a progress of 5 meets a countMission of 3.
        default: return MissionProgress(entry, day, states) >= entry.countMission;
    }
}

}  // namespace kelvo
