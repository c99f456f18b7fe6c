/*
 * Turns the mission content file into the first week's plan and the weekly pools, and holds the
 * rules both must keep. Load reads each list entry through ReadEntry, which resolves the type with
 * ReadType, and passes the result to Check once both lists are read. If Check returns a message,
 * Load logs it and hands back empty plans, which callers can detect with Empty. IsFirstWeekType
 * and IsWeeklyType decide which types a plan may use, and Text picks the wording at run time.
 */
#include "meta/DailyMission.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

using json = nlohmann::json;

// The position is the enum value, so this list must keep the order of DailyMission: "UseNHeal"
// stands at index 10 and becomes DailyMission(10). A name out of place would load as a different
// mission.
constexpr const char* kTypeNames[kDailyMissionTypes] = {
    "Earngold",      "UnlockNBow",           "UnlockNOutfit",        "UnlockBow",
    "UnlockOutfit",  "ReachLevel",           "PlayModeCampainNTime", "PlayMode2PlayerNTime",
    "WinAbsoluteNTime", "UseNShield",        "UseNHeal",             "ShareGameNTime",
    "InstantComplete", "CompleteAllMission", "PassNLevel",           "WatchAdsNTimes"};

// Accepts the number or the exact name, so 13 and "CompleteAllMission" mean the same. A number
// written as 3.0 is not an integer to the parser and is refused.
bool ReadType(const json& value, DailyMission& type) {
    if (value.is_number_integer()) {
        const int v = value.get<int>();
        if (v < 0 || v >= kDailyMissionTypes) return false;
        type = DailyMission(v);
        return true;
    }
    if (!value.is_string()) return false;
    for (int i = 0; i < kDailyMissionTypes; ++i)
        if (value.get<std::string>() == kTypeNames[i]) {
            type = DailyMission(i);
            return true;
        }
    return false;
}

bool ReadEntry(const json& e, MissionConvertlanguage& out, std::string& error) {
    if (!e.is_object()) {
        error = "a mission is not an object";
        return false;
    }
    if (!e.contains("dailyMission") || !ReadType(e["dailyMission"], out.dailyMission)) {
        error = "unknown mission type";
        return false;
    }
    // Tested before value() reads the keys, because value() throws on a string and would cut 2.5
    // down to 2. A key that is absent passes and becomes 0.
    for (const char* key : {"countMission", "score", "gold"})
        if (e.contains(key) && !e[key].is_number_integer()) {
            error = std::string("\"") + key + "\" is not a whole number";
            return false;
        }
    out.countMission = e.value("countMission", 0);
    out.score = e.value("score", 0);
    out.gold = e.value("gold", 0);
    out.mission.clear();
    // An element that is not a string is stored as an empty text instead of being skipped, so the
    // languages after it keep their index.
    if (e.contains("mission") && e["mission"].is_array())
        for (const json& t : e["mission"])
            out.mission.push_back(t.is_string() ? t.get<std::string>() : std::string());
    // Index 0 is the fallback for the other languages, so a mission without it is refused.
    if (out.mission.empty() || out.mission[0].empty()) {
        error = "a mission has no English text";
        return false;
    }
    return true;
}

}  // namespace

// This test names the types it refuses, while IsWeeklyType names those it accepts. A new enum
// value is thus allowed in the first week at once, but not in weekly plans until it is listed
// there.
bool IsFirstWeekType(DailyMission type) {
    return type != DailyMission::PassNLevel && type != DailyMission::WatchAdsNTimes;
}

bool IsWeeklyType(DailyMission type) {
    switch (type) {
        case DailyMission::UnlockBow:
        case DailyMission::WinAbsoluteNTime:
        case DailyMission::UseNShield:
        case DailyMission::UseNHeal:
        case DailyMission::CompleteAllMission:
        case DailyMission::PassNLevel:
        case DailyMission::WatchAdsNTimes: return true;
        default: return false;
    }
}

const std::string& MissionConvertlanguage::Text(int language) const {
    // The function returns a reference, so the case without texts needs a string that outlives the
    // call. Other results live as long as the mission's own list.
    static const std::string none;
    if (language >= 0 && language < int(mission.size()) && !mission[size_t(language)].empty())
        return mission[size_t(language)];
    return mission.empty() ? none : mission[0];
}

// Stops at the first broken rule. The sizes are part of the rules, so code that indexes accepted
// plans by day and place can count on 7 days and 6 places.
std::string MissionPlans::Check() const {
    if (dataMissions.size() != size_t(kMissionDays)) return "the first week needs 7 days";
    for (size_t d = 0; d < dataMissions.size(); ++d) {
        const auto& day = dataMissions[d].mission;
        if (day.size() != size_t(kMissionPlaces))
            return "day " + std::to_string(d + 1) + " needs 6 missions";
        for (size_t p = 0; p < day.size(); ++p) {
            if (!IsFirstWeekType(day[p].dailyMission))
                return "day " + std::to_string(d + 1) + " place " + std::to_string(p) +
                       " has a type the first week does not use";
            // The two answers must agree. UseNHeal in place 5 gives true against false,
            // CompleteAllMission in place 2 gives false against true, and both are refused.
            if ((p == size_t(kMissionPlaces - 1)) !=
                (day[p].dailyMission == DailyMission::CompleteAllMission))
                return "day " + std::to_string(d + 1) +
                       ": \"complete all\" belongs in place 5 and only there";
        }
    }
    if (weekMissions.size() != size_t(kMissionPlaces)) return "the weekly pools need 6 places";
    for (size_t p = 0; p < weekMissions.size(); ++p) {
        const auto& pool = weekMissions[p].contentWeekMissions;
        if (pool.empty()) return "weekly place " + std::to_string(p) + " has no variant";
        for (size_t v = 0; v < pool.size(); ++v) {
            const DailyMission type = pool[v].dailyMission;
            if (!IsWeeklyType(type))
                return "weekly place " + std::to_string(p) + " variant " + std::to_string(v) +
                       " has a type weekly plans do not use";
            if ((p == size_t(kMissionPlaces - 1)) != (type == DailyMission::CompleteAllMission))
                return "weekly \"complete all\" belongs in place 5 and only there";
            // The first five variants pair by index with kMissionBowGroups, so variant 2 stands
            // for bow ids 12 to 17. Variants from 5 on may have another weekly type.
            if (p == 1 && v < size_t(kBowGroups) && type != DailyMission::UnlockBow)
                return "weekly place 1 must start with the 5 bow-group bow missions";
        }
        // The test inside the loop sees only variants that exist: a pool of three bow missions
        // passes it, though groups 3 and 4 have none.
        if (p == 1 && pool.size() < size_t(kBowGroups))
            return "weekly place 1 must start with the 5 bow-group bow missions";
    }
    return {};
}

MissionPlans MissionPlans::Load(const std::string& contentName) {
    MissionPlans plans;
    const ContentJson file = Content::ReadJson(contentName);
    if (!file) {
        Log::Error("missions: ", file.error, "; no missions are offered");
        return plans;
    }
    // A reference into file, which has to stay alive until both lists are read.
    const json& doc = *file.doc;
    std::string error;
    // Appends to out, stops at the first bad entry and leaves the reason in the captured error.
    auto readList = [&](const json& list, std::vector<MissionConvertlanguage>& out) {
        if (!list.is_array()) {
            error = "a mission list is not an array";
            return false;
        }
        for (const json& e : list) {
            MissionConvertlanguage m;
            if (!ReadEntry(e, m, error)) return false;
            out.push_back(std::move(m));
        }
        return true;
    };
    // The order of the tests matters: on a const json, operator[] with an absent key is undefined,
    // so contains must come first.
    bool ok = doc.is_object() && doc.contains("dataMissions") && doc["dataMissions"].is_array() &&
              doc.contains("weekMissions") && doc["weekMissions"].is_array();
    if (!ok) error = "\"dataMissions\" and \"weekMissions\" must be arrays";
    if (ok)
        for (const json& d : doc["dataMissions"]) {
            DataMission day;
            // A day object may leave out "day" and then gets its position counted from 0, so the
            // third one gets 2.
            day.day = d.is_object() ? d.value("day", int(plans.dataMissions.size())) : 0;
            if (!d.is_object() || !d.contains("mission") || !readList(d["mission"], day.mission)) {
                ok = false;
                break;
            }
            plans.dataMissions.push_back(std::move(day));
        }
    if (ok)
        for (const json& w : doc["weekMissions"]) {
            WeekMission pool;
            if (!w.is_object() || !w.contains("contentWeekMissions") ||
                !readList(w["contentWeekMissions"], pool.contentWeekMissions)) {
                ok = false;
                break;
            }
            plans.weekMissions.push_back(std::move(pool));
        }
    // Check sees only lists that were read to the end; a half-read plan would be reported as
    // having too few days.
    if (ok) error = plans.Check();
    if (!error.empty()) {
        Log::Error("missions: content/", contentName, ": ", error, "; no missions are offered");
        return MissionPlans{};
    }
    return plans;
}

}  // namespace kelvo
