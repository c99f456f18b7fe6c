/*
 * Turns a score into a change of one board's stored list, and converts lists between JSON and
 * records. UpdateBoard works on the raw JSON, so the other players' entries it keeps pass through
 * unaltered, while ReadBoard builds cleaned records. Both rely on the same forgiving readers,
 * where a missing or wrongly typed field counts as 0 or empty. No state is kept between calls.
 */
#include "services/LeaderboardBoard.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "services/LeaderboardNames.h"

namespace kelvo {

namespace {
// Levels, stages and scores beyond these are not from this game; they are held at the bound
// so a hostile entry cannot overflow a rank.
constexpr long long kMaxNumber = 100000000;

// The bounds are checked before the cast because converting an out-of-range double to int is
// undefined. So 12.9 gives 12, -3 gives 0 and 5e12 gives 100000000.
int ReadNumber(const NodeValue& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= double(kMaxNumber)) return int(kMaxNumber);
    return int(v);
}

std::string ReadText(const NodeValue& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// The strict comparison picks the first of equal entries: levels 7, 3, 3 give index 1. The list
// must not be empty, since the 0 returned then is no valid index.
int LowestIndex(const NodeValue& list) {
    int lowest = 0;
    for (int i = 1; i < int(list.size()); ++i)
        if (ReadNumber(list[i], "l") < ReadNumber(list[lowest], "l")) lowest = i;
    return lowest;
}

bool RanksHigher(const Userss& a, const Userss& b, bool isCampain) {
    if (a.l != b.l) return a.l > b.l;
    return isCampain && a.s > b.s;
}
}  // namespace

const char* BoardNode(bool isCampain) {
    return isCampain ? "Campain Leaders" : "Survival Leaders";
}

NodeValue EntryJson(const Userss& entry, bool isCampain) {
    NodeValue e = NodeValue::object();
    e["l"] = entry.l;
    e["c"] = entry.c;
    if (!entry.f.empty()) e["f"] = entry.f;
    e["n"] = entry.n;
    if (isCampain) e["s"] = entry.s;
    e["ID"] = entry.ID;
    return e;
}

// The player's old entry gives way even to a lower new level. If a board of 50 already holds the
// player, 49 entries remain and nobody is evicted.
TransactionDecision UpdateBoard(const NodeValue& current, const Userss& player, bool isCampain,
                                int maxLevels) {
    NodeValue list = NodeValue::array();
    if (current.is_array())
        for (const NodeValue& e : current)
            if (e.is_object() && ReadText(e, "ID") != player.ID) list.push_back(e);
    // With the player's own entries gone, only a board that is still full needs a place made.
    while (int(list.size()) >= maxLevels && !list.empty()) {
        int lowest = LowestIndex(list);
        // Only levels count here, on the campaign board too, and a tie lets the player in: against
        // a lowest level of 7, level 7 takes the place and level 6 aborts.
        if (player.l < ReadNumber(list[lowest], "l"))
            return TransactionDecision::Abort(current.is_array() ? current : NodeValue::array());
        list.erase(list.begin() + lowest);
    }
    list.push_back(EntryJson(player, isCampain));
    return TransactionDecision::Commit(std::move(list));
}

std::vector<Userss> ReadBoard(const NodeValue& list) {
    std::vector<Userss> out;
    if (!list.is_array()) return out;
    for (const NodeValue& e : list) {
        if (!e.is_object()) continue;
        Userss u;
        u.ID = SafeSocialId(ReadText(e, "ID"));
        u.n = CleanName(ReadText(e, "n"));
        u.c = CleanName(ReadText(e, "c"));
        u.f = SafeSocialId(ReadText(e, "f"));
        u.s = ReadNumber(e, "s");
        u.l = ReadNumber(e, "l");
        out.push_back(std::move(u));
    }
    return out;
}

std::vector<Userss> ReadBoardText(const std::string& json) {
    if (json.empty()) return {};
    NodeValue parsed = NodeValue::parse(json, nullptr, false);
    if (parsed.is_discarded()) return {};
    return ReadBoard(parsed);
}

std::string BoardText(const std::vector<Userss>& entries, bool isCampain) {
    NodeValue list = NodeValue::array();
    for (const Userss& u : entries) list.push_back(EntryJson(u, isCampain));
    // With the replace handler, text that is not valid UTF-8 is written as U+FFFD; the default
    // handler would throw.
    return list.dump(-1, ' ', false, NodeValue::error_handler_t::replace);
}

void SortBoard(std::vector<Userss>& entries, bool isCampain) {
    // The board's ties keep no promised order; a stable sort keeps them as stored.
    std::stable_sort(entries.begin(), entries.end(), [&](const Userss& a, const Userss& b) {
        return RanksHigher(a, b, isCampain);
    });
}

}  // namespace kelvo
