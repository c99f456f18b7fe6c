/*
 * Sends the player's scores to the database and mirrors the boards in the cache file.
 * AddScoreRealTime runs a transaction through UpdateBoard, and its outcome goes through StoreBoard
 * into the file; AddScoreNoRealTime changes the cached list alone. Both build their entry with
 * MakeEntry. The object must be owned by a shared_ptr, because write outcomes find it again
 * through weak_from_this and are dropped otherwise.
 */
#include "services/OrvLeaderBoard.h"

#include <filesystem>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/BridgeLeaderBoard.h"
#include "services/KelvoDataFile.h"
#include "services/LeaderboardNames.h"

namespace kelvo {

OrvLeaderBoard::OrvLeaderBoard(std::string path, std::shared_ptr<RealtimeDatabaseClient> database)
    : dataPath(std::move(path)), database_(std::move(database)) {
    isExistKelvoData = LoadLeaderBoardGame();
    if (!isExistKelvoData) Log::Info("Cann't Find KelvoData.txt");
}

bool OrvLeaderBoard::HasNetwork() const {
    return database_ && database_->IsAnswering();
}

// `characterData` changes only when the load succeeds, so a missing or unreadable file leaves the
// copy in memory as it was.
bool OrvLeaderBoard::LoadLeaderBoardGame() {
    auto loaded = LoadKelvoDataFile(dataPath);
    if (!loaded) return false;
    characterData = *loaded;
    return true;
}

void OrvLeaderBoard::SaveLeaderBoardGame() {
    SaveKelvoDataFile(dataPath, characterData);
}

// Only the named board is replaced; the other is written back as just loaded, or from memory if
// the load failed.
void OrvLeaderBoard::StoreBoard(bool isCampain, const std::string& json) {
    // Another copy of the game may have refreshed the file meanwhile: start from what it holds.
    LoadLeaderBoardGame();
    (isCampain ? characterData.LeaderBoardCampain : characterData.LeaderBoardSurvival) = json;
    SaveLeaderBoardGame();
}

// The id is taken as it is, so callers check or create it first. Names are cleaned and a negative
// score becomes 0.
Userss OrvLeaderBoard::MakeEntry(int score, int level, const std::string& id) const {
    Userss u;
    u.l = level;
    u.c = CleanName(PlayerPrefs::GetString(SaveKeys::myCountry));
    u.f = SafeSocialId(PlayerPrefs::GetString(SaveKeys::userIDfacebook));
    u.n = CleanName(BridgeLeaderBoard::Get().GetMyName());
    u.s = score < 0 ? 0 : score;
    u.ID = id;
    return u;
}

void OrvLeaderBoard::AddScoreRealTime(bool isCampain, int score, int level) {
    if (level <= 0) {
        Log::Info("invalid level or empty.");
        return;
    }
    if (!database_) return;
    std::string id = PlayerPrefs::GetString(SaveKeys::mUserID);
    // An id that is missing or fails the check is replaced by a new key and saved, so later scores
    // find the same entry.
    if (SafeSocialId(id).empty()) {
        id = NewChildKey();
        PlayerPrefs::SetString(SaveKeys::mUserID, id);
    }
    Userss entry = MakeEntry(score, level, id);
    BridgeLeaderBoard::Get().TakeMyInfo(entry);
    std::weak_ptr<OrvLeaderBoard> self = weak_from_this();
    database_->RunTransaction(
        BoardNode(isCampain),
        [entry, isCampain, max = MaxLevels](const NodeValue& current) {
            return UpdateBoard(current, entry, isCampain, max);
        },
        [self, isCampain](const TransactionOutcome& outcome) {
            auto board = self.lock();
            if (!board) return;
            if (outcome.fault) {
                Log::Warn("leaderboard write failed: ", outcome.error);
            } else {
                // Written or not (a board too strong to enter), the snapshot of this board is
                // what the database holds now.
                board->StoreBoard(isCampain, outcome.value.dump(
                                                 -1, ' ', false, NodeValue::error_handler_t::replace));
            }
            // The listener hears of failed writes too, though those leave the cache untouched.
            if (board->onWriteDone) board->onWriteDone(isCampain, outcome);
        });
    FirstPushScore();
}

void OrvLeaderBoard::FirstPushScore() {
    if (isExistKelvoData || !HasNetwork()) return;
    // Set before the pushes below, because AddScoreRealTime calls this method again and would
    // otherwise recurse without end. Without a network the flag stays false, so a later score
    // tries again.
    isExistKelvoData = true;
    // The live numbers: the level just reached, the best score, the highest stage ever.
    int level = PlayerPrefs::GetInt(SaveKeys::Level, 1);
    int best = PlayerPrefs::GetInt(SaveKeys::BestScore);
    int stage = PlayerPrefs::GetInt(SaveKeys::MaxLevelSurvival);
    // A running game's numbers replace the saved ones. For survival the higher of record and
    // current stage counts: record 12 and stage 14 push 14. A stage of 0 is turned away by
    // AddScoreRealTime.
    if (GameController* gc = GameController::instance) {
        level = gc->level;
        best = gc->bestScore;
        stage = std::max(gc->maxLevelSurvival, gc->levelSurvival);
    }
    AddScoreRealTime(false, 1, stage);
    AddScoreRealTime(true, best, level);
}

void OrvLeaderBoard::AddScoreNoRealTime(bool isCampain, int score, int level) {
    if (level <= 0) {
        Log::Info("invalid level or empty.");
        return;
    }
    std::string id = SafeSocialId(PlayerPrefs::GetString(SaveKeys::mUserID));
    if (id.empty()) {
        Log::Info("invalid level or ID.");
        return;
    }
    Userss entry = MakeEntry(score, level, id);
    BridgeLeaderBoard::Get().TakeMyInfo(entry);
    // Without a readable snapshot there is no list to change, and the score is not cached.
    if (!LoadLeaderBoardGame()) return;
    std::string& field =
        isCampain ? characterData.LeaderBoardCampain : characterData.LeaderBoardSurvival;
    std::vector<Userss> list = ReadBoardText(field);
    bool replaced = false;
    for (Userss& u : list)
        if (u.ID == id) {
            u = entry;
            replaced = true;
            break;
        }
    // A replaced entry keeps its old position, as GetLeaderBoardNoRealTime sorts on reading. A new
    // entry is sorted in before the cut, so with 50 cached entries the lowest of the 51 is
    // dropped, which may be the new one.
    if (!replaced) {
        list.push_back(entry);
        SortBoard(list, isCampain);
        if (int(list.size()) > MaxLevels) list.resize(MaxLevels);
    }
    field = BoardText(list, isCampain);
    SaveLeaderBoardGame();
}

// With a network but no cache file, the callback still runs and gets an empty list.
void OrvLeaderBoard::GetLeaderBoardNoRealTime(
    bool isCampain, const std::function<void(std::vector<Userss>)>& callback) {
    if (!HasNetwork()) return;
    std::vector<Userss> list;
    if (LoadLeaderBoardGame()) {
        list = ReadBoardText(isCampain ? characterData.LeaderBoardCampain
                                       : characterData.LeaderBoardSurvival);
        SortBoard(list, isCampain);
    } else {
        Log::Info("Cann't Find KelvoData.txt");
    }
    if (callback) callback(std::move(list));
}

}  // namespace kelvo
