/*
 * Turns a bow document into exactly kBowCount records, with each bow's index equal to its id, so
 * the result can be indexed by id. Load reads the JSON and passes it to FromJson, which prepares a
 * plain bow for each id and replaces it only when ReadBow accepts the entry at that position. The
 * two field tables drive both the reading and the check for unknown keys. Faults are logged and do
 * not stop the load.
 */
#include "game/BowCatalogue.h"

#include "platform/Log.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

using nlohmann::json;

// Pairs a JSON key with a pointer to the member it fills, so one loop can read all the flags and a
// new flag needs only a table row.
struct FlagField {
    const char* key;
    bool BowInfo::*field;
};

constexpr FlagField kFlags[] = {
    {"isDoubleArrowDiscrete", &BowInfo::isDoubleArrowDiscrete},
    {"isDoubleArrowTogether", &BowInfo::isDoubleArrowTogether},
    {"isTrippleArrowDiscrete", &BowInfo::isTrippleArrowDiscrete},
    {"isTrippleArrowTogether", &BowInfo::isTrippleArrowTogether},
    {"isFireArrow", &BowInfo::isFireArrow},
    {"isIceArrow", &BowInfo::isIceArrow},
    {"isBombArrow", &BowInfo::isBombArrow},
};

struct TextField {
    const char* key;
    std::string BowInfo::*field;
};

constexpr TextField kTexts[] = {{"name", &BowInfo::name}, {"idAnim", &BowInfo::idAnim}};

// id and damage are named by hand because ReadBow checks them outside the tables. Another field
// read that way must be added here too, or it is reported as unknown.
bool IsKnownField(const std::string& key) {
    if (key == "id" || key == "damage") return true;
    for (const auto& t : kTexts)
        if (key == t.key) return true;
    for (const auto& f : kFlags)
        if (key == f.key) return true;
    return false;
}

// Reads one entry; false when it is too broken to use (the caller keeps a plain bow in its
// place). Smaller faults are logged and the field keeps its plain value.
bool ReadBow(const json& entry, int id, const std::string& file, const std::string& at,
             BowInfo& bow) {
    auto fail = [&](const std::string& pointer, const std::string& message) {
        Log::Error(Content::Where(file, pointer, message));
    };
    if (!entry.is_object()) {
        fail(at, std::string("a bow must be an object, not ") + Content::KindOf(entry));
        return false;
    }
    // The id must match the entry's position: an entry with id 4 at index 3 is refused and bow 3
    // stays plain. Comparing as 64-bit keeps 4294967299 from narrowing to 3 and passing.
    auto idIt = entry.find("id");
    if (idIt == entry.end() || !idIt->is_number_integer() || idIt->get<int64_t>() != id) {
        fail(Content::Pointer(at, "id"),
             "must be " + std::to_string(id) + ": bows are listed in identifier order");
        return false;
    }
    auto damage = entry.find("damage");
    // The negated comparison also refuses NaN, which a test for <= 0 would let through.
    if (damage == entry.end() || !damage->is_number() || !(damage->get<double>() > 0)) {
        fail(Content::Pointer(at, "damage"), "must be a number above 0");
        return false;
    }
    bow.damage = damage->get<float>();
    for (const auto& t : kTexts) {
        auto it = entry.find(t.key);
        if (it == entry.end()) continue;
        if (it->is_string())
            bow.*t.field = it->get<std::string>();
        else
            fail(Content::Pointer(at, t.key),
                 std::string("must be a string, not ") + Content::KindOf(*it));
    }
    for (const auto& f : kFlags) {
        auto it = entry.find(f.key);
        if (it == entry.end()) continue;
        if (it->is_boolean())
            bow.*f.field = it->get<bool>();
        else
            fail(Content::Pointer(at, f.key),
                 std::string("must be true or false, not ") + Content::KindOf(*it));
    }
    // A misspelt optional key would otherwise look merely absent. It is logged, but the bow is
    // still accepted.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsKnownField(it.key())) fail(Content::Pointer(at, it.key()), "unknown field");
    return true;
}

}  // namespace

BowInfo BowCatalogue::PlainBow(int id) {
    BowInfo bow;
    bow.id = id;
    bow.name = "Bow " + std::to_string(id);
    bow.idAnim = std::to_string(id);
    bow.damage = 2;
    return bow;
}

std::vector<BowInfo> BowCatalogue::Load(const std::string& contentName) {
    ContentJson read = Content::ReadJson(contentName);
    if (!read) {
        // The null document makes FromJson return all plain bows without logging a second error.
        Log::Error(read.error, " (every bow is a plain bow)");
        return FromJson(json(), Content::DisplayName(contentName));
    }
    std::string clean, error;
    Content::Normalize(contentName, clean, error);
    return FromJson(*read.doc, Content::DisplayName(clean));
}

std::vector<BowInfo> BowCatalogue::FromJson(const json& doc, const std::string& file) {
    const json* list = nullptr;
    if (doc.is_null()) {
        // Nothing was read; the reader has said why.
    } else if (!doc.is_object() || !doc.contains("bows") || !doc["bows"].is_array()) {
        Log::Error(Content::Where(file, "", "expected an object with a \"bows\" array"),
                   " (every bow is a plain bow)");
    } else {
        list = &doc["bows"];
        // A wrong count is only logged. With 33 entries, ids 33 and 34 stay plain; entries past
        // the last id are not read.
        if (list->size() != size_t(kBowCount))
            Log::Error(Content::Where(file, "/bows",
                                      "holds " + std::to_string(list->size()) +
                                          " bows, the game has " + std::to_string(kBowCount)));
    }
    std::vector<BowInfo> bows;
    bows.reserve(kBowCount);
    for (int id = 0; id < kBowCount; ++id) {
        BowInfo bow = PlainBow(id);
        if (list && size_t(id) < list->size()) {
            // ReadBow fills a separate copy that starts plain, so omitted fields keep plain values
            // and a refused entry leaves nothing behind in bow.
            BowInfo read = PlainBow(id);
            if (ReadBow((*list)[size_t(id)], id, file, Content::Pointer("/bows", size_t(id)), read))
                bow = read;
        }
        bows.push_back(bow);
    }
    return bows;
}

}  // namespace kelvo
