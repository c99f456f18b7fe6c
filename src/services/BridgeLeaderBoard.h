#pragma once
// The leaderboard's one door for the rest of the game: reporting results, reading a board for
// the panels, the player's name, id, country and social avatar.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/database/RealtimeDatabaseClient.h"
#include "services/LeaderboardTypes.h"

namespace kelvo {

class OrvLeaderBoard;

class BridgeLeaderBoard : public Component {
public:
    /// The single instance: it survives scene loads; a second copy removes itself.
    static inline BridgeLeaderBoard* instance = nullptr;

    /// The player's own last-written entry and social avatar.
    Users myInfo;
    /// Seconds between two writes to the database; scores in between go to the snapshot only.
    float timeRefreshLeaderBoard = 600;
    std::string format = "dd/MM/yyyy HH:mm:ss";

    /// Where the boards live for this run: the snapshot in `dataDir`, the database (may be
    /// null: nothing is sent). Called once at start, before the game scene loads.
    static void Configure(const std::string& dataDir, std::shared_ptr<RealtimeDatabaseClient> db);
    /// Forgets the database (tests, quitting) after waiting up to `seconds` for work in flight.
    static void Shutdown(double seconds);
    static std::shared_ptr<RealtimeDatabaseClient> Database();
    /// Opens the database `address` names (the embedded file in `dataDir` when empty) and
    /// configures the run with it; its outcomes reach the main thread between frames.
    static void OpenForRun(const std::string& dataDir, const DatabaseAddress& address);

    void Awake() override;
    void OnDestroy() override;

    /// Reports a result: campaign wins (true, best score, new level), survival (false, 0,
    /// highest stage). Needs a network and a registered name.
    void AddScore(bool isCampain, int score, int level);
    /// The cached board as rows; nothing is called back without a network.
    void GetLeaderBoard(bool isCampain, std::function<void(std::vector<Users>)> callback);
    void SetMyName(const std::string& strName);
    std::string GetMyName() const;
    std::string GetMyID() const;
    std::shared_ptr<const Picture> GetMyAvatarFB() const { return myInfo.avatar; }
    void ConnectFB();
    /// The country's code (text before the first "-") and name (after it; empty without "-").
    std::string GetCountryCode() const;
    std::string GetCountryName() const;

    /// The board store of this run.
    OrvLeaderBoard& Board();
    /// Takes the country, name, score and level of an entry just written.
    void TakeMyInfo(const Userss& entry);
    /// Whether the social login is active on this device.
    bool IsSocialLoggedIn() const;

    /// The bridge of this run: the scene's one, or a fallback kept for the whole run.
    static BridgeLeaderBoard& Get();

private:
    std::shared_ptr<OrvLeaderBoard> board_;
};

/// "dd/MM/yyyy HH:mm:ss" of a local time, and back (nothing for an unreadable text).
std::string FormatLeaderboardDate(long long utcSeconds);
bool ParseLeaderboardDate(const std::string& text, long long* utcSeconds);

}  // namespace kelvo
