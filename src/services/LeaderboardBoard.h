#pragma once
// One board's entry list: the update a score makes to it in the database, and how a stored list
// is read back, sorted and written.
#include <string>
#include <vector>

#include "platform/database/RealtimeDatabase.h"
#include "services/LeaderboardTypes.h"

namespace kelvo {

/// Most players a board holds.
inline constexpr int kMaxLevels = 50;

/// The database node of a board.
const char* BoardNode(bool isCampain);

/// The entry as stored: keys l, c, f (only when set), n, s (campaign only), ID, in that order.
NodeValue EntryJson(const Userss& entry, bool isCampain);

/// The update a score makes to a board: the player's own entries go first, then, when the board
/// is still full, the lowest entry makes room, or the player (lower than all) cannot enter and
/// the board is left as it is. A value that is not a list starts an empty board.
TransactionDecision UpdateBoard(const NodeValue& current, const Userss& player, bool isCampain,
                                int maxLevels = kMaxLevels);

/// The entries of a stored list; entries of the wrong shape are skipped, numbers clamped,
/// wrong types read as 0 or empty, names cleaned and ids kept only when safe.
std::vector<Userss> ReadBoard(const NodeValue& list);
std::vector<Userss> ReadBoardText(const std::string& json);
/// The list's JSON text as the cache keeps it.
std::string BoardText(const std::vector<Userss>& entries, bool isCampain);
/// Highest level first; on the campaign board equal levels by score, highest first.
void SortBoard(std::vector<Userss>& entries, bool isCampain);

}  // namespace kelvo
