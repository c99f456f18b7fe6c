#pragma once
// The board store: writes scores to the realtime database and keeps the snapshot of both boards
// in the cache file. Each write owns its entry and its board, so two writes in flight at once
// never mix; their outcomes reach the cache one at a time, on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/RealtimeDatabaseClient.h"
#include "services/LeaderboardBoard.h"
#include "services/LeaderboardTypes.h"

namespace kelvo {

class OrvLeaderBoard : public std::enable_shared_from_this<OrvLeaderBoard> {
public:
    /// The snapshot lives at `dataPath`; `database` may be null (no database: nothing is sent).
    OrvLeaderBoard(std::string dataPath, std::shared_ptr<RealtimeDatabaseClient> database);

    int MaxLevels = kMaxLevels;
    /// The cache file existed (and was readable) when the game started.
    bool isExistKelvoData = false;
    CharacterData characterData;
    std::string dataPath;

    /// The database answers (always for the embedded one, for a server while connected).
    bool HasNetwork() const;
    void AddScoreRealTime(bool isCampain, int score, int level);
    void AddScoreNoRealTime(bool isCampain, int score, int level);
    /// The cached board, sorted; nothing is called back without a network.
    void GetLeaderBoardNoRealTime(bool isCampain,
                                  const std::function<void(std::vector<Userss>)>& callback);
    /// Once per install (while no snapshot exists): puts the player on both boards.
    void FirstPushScore();
    void SaveLeaderBoardGame();
    /// Reloads the snapshot; false when there is none (missing or unreadable).
    bool LoadLeaderBoardGame();

    /// Runs after each outcome has reached the cache (tests, panels).
    std::function<void(bool isCampain, const TransactionOutcome&)> onWriteDone;

private:
    Userss MakeEntry(int score, int level, const std::string& id) const;
    void StoreBoard(bool isCampain, const std::string& json);

    std::shared_ptr<RealtimeDatabaseClient> database_;
};

}  // namespace kelvo
