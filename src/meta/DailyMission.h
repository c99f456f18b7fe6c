#pragma once
// The missions of the mission week: their types, the first week's fixed plan and the pools of
// weekly variants, read from content/settings/missions.json.
#include <string>
#include <vector>

namespace kelvo {

/// What a mission asks for; the order is the saved order of the plans.
enum class DailyMission {
    Earngold = 0,
    UnlockNBow = 1,
    UnlockNOutfit = 2,
    UnlockBow = 3,
    UnlockOutfit = 4,
    ReachLevel = 5,
    PlayModeCampainNTime = 6,
    PlayMode2PlayerNTime = 7,
    WinAbsoluteNTime = 8,
    UseNShield = 9,
    UseNHeal = 10,
    ShareGameNTime = 11,
    InstantComplete = 12,
    CompleteAllMission = 13,
    PassNLevel = 14,
    WatchAdsNTimes = 15,
};
inline constexpr int kDailyMissionTypes = 16;

/// Whether a type may appear in the first week's plan, and in a weekly plan.
bool IsFirstWeekType(DailyMission type);
bool IsWeeklyType(DailyMission type);

/// One mission: its type, target (for the unlock types the id to own), points toward the weekly
/// 1000, coin reward and its text in each language.
struct MissionConvertlanguage {
    DailyMission dailyMission = DailyMission::InstantComplete;
    int countMission = 0;
    int score = 0;
    int gold = 0;
    std::vector<std::string> mission;

    /// The text in `language`, English when that language has none.
    const std::string& Text(int language) const;
};
using ContentWeekMission = MissionConvertlanguage;

/// The six missions of one day of the first week.
struct DataMission {
    int day = 0;
    std::vector<MissionConvertlanguage> mission;
};

/// The interchangeable variants of one place of a weekly day.
struct WeekMission {
    std::vector<ContentWeekMission> contentWeekMissions;
};

/// Places of a day; the last one is always "complete all the others".
inline constexpr int kMissionPlaces = 6;
inline constexpr int kMissionDays = 7;
/// Variants 0 to 4 of the pool of place 1 ask for a bow of this group, drawn with each plan.
inline constexpr int kBowGroups = 5;
/// Points of a full week's prize.
inline constexpr int kMissionPrizeScore = 1000;

/// Both plans. A plan that breaks a rule the game relies on is refused as a whole.
struct MissionPlans {
    std::vector<DataMission> dataMissions;
    std::vector<WeekMission> weekMissions;

    /// Reads the plans; a missing or broken file gives empty plans and an error line naming it.
    static MissionPlans Load(const std::string& contentName = "settings/missions.json");
    /// Empty when the plans keep every rule; otherwise what is wrong.
    std::string Check() const;
    bool Empty() const { return dataMissions.empty() || weekMissions.empty(); }
};

/// The bow group of a place-1 bow variant: ids [first, last].
struct BowGroup {
    int first;
    int last;
};
inline constexpr BowGroup kMissionBowGroups[kBowGroups] = {
    {1, 5}, {6, 11}, {12, 17}, {18, 23}, {24, 29}};

}  // namespace kelvo
