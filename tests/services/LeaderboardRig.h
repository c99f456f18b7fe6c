#pragma once
// The leaderboard of a test: an in-memory save, a data folder of its own, the embedded board
// database (or one the test names), and the main-thread steps of its writes run when the test
// says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>

#include "../platform/HttpFixture.h"
#include "../platform/TempDirectory.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/WorkerPool.h"
#include "platform/database/RealtimeDatabaseClient.h"
#include "services/BridgeLeaderBoard.h"
#include "services/FacebookController.h"
#include "services/KelvoDataFile.h"
#include "services/LeaderboardBoard.h"
#include "services/OrvLeaderBoard.h"

namespace kelvo::test {

class LeaderboardRig {
public:
    explicit LeaderboardRig(const DatabaseAddress& address = {}) {
        PlayerPrefs::UseMemory();
        // Avatars come from this machine only: nothing answers unless a test serves them.
        FacebookController& fb = FacebookController::Get();
        savedPictureUrl_ = fb.pictureUrlPattern;
        fb.pictureUrlPattern =
            "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/{id}";
        fb.ForgetAvatars();
        Connect(address);
    }
    ~LeaderboardRig() {
        BridgeLeaderBoard::Shutdown(5);
        FacebookController::Get().pictureUrlPattern = savedPictureUrl_;
        FacebookController::Get().ForgetAvatars();
    }

    void Connect(const DatabaseAddress& address) {
        BridgeLeaderBoard::OpenForRun(dir_.Path(), address);
        client_ = BridgeLeaderBoard::Database();
    }

    /// Lets the database finish and runs what it handed to the main thread.
    void Settle() {
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(client_->WaitIdle(10));
            if (WorkerPool::Get().DrainCompletions() == 0) return;
        }
    }

    void Register(const std::string& name) {
        BridgeLeaderBoard::Get().SetMyName(name);
        Settle();
    }

    std::string CachePath() const { return dir_ / "KelvoData.fun"; }
    bool CacheExists() const { return std::filesystem::exists(CachePath()); }
    std::vector<Userss> Cached(bool campaign) const {
        auto data = LoadKelvoDataFile(CachePath());
        if (!data) return {};
        return ReadBoardText(campaign ? data->LeaderBoardCampain : data->LeaderBoardSurvival);
    }
    /// The board as the database holds it.
    std::vector<Userss> Stored(bool campaign) {
        NodeValue seen;
        client_->RunTransaction(
            BoardNode(campaign), [](const NodeValue& v) { return TransactionDecision::Abort(v); },
            [&](const TransactionOutcome& o) { seen = o.value; });
        Settle();
        return ReadBoard(seen);
    }
    static std::optional<Userss> Find(const std::vector<Userss>& list, const std::string& id) {
        for (const Userss& u : list)
            if (u.ID == id) return u;
        return std::nullopt;
    }

    const std::string& Dir() const { return dir_.Path(); }

private:
    TempDirectory dir_;
    std::string savedPictureUrl_;
    std::shared_ptr<RealtimeDatabaseClient> client_;
};

}  // namespace kelvo::test
