// Two devices (two data folders, each with its own save and snapshot) on one Redis server: each
// player's own writes bring the other player onto both of its boards.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "../platform/TempDirectory.h"
#include "BoardBackends.h"
#include "game/SaveKeys.h"
#include "platform/DeviceClock.h"
#include "platform/PlayerPrefs.h"
#include "platform/WorkerPool.h"
#include "services/BridgeLeaderBoard.h"
#include "services/KelvoDataFile.h"
#include "services/LeaderboardBoard.h"

namespace kelvo::test {
namespace {

// One run of the game on a device: its save and data folder, the shared server.
class Device {
public:
    Device(const TempDirectory& dir, const DatabaseAddress& server) : dir_(dir) {
        EXPECT_TRUE(PlayerPrefs::OpenFile(dir.Path()));
        BridgeLeaderBoard::OpenForRun(dir.Path(), server);
        // The game reaches the board only while the server answers: wait for the connection.
        for (int i = 0; i < 250 && !BridgeLeaderBoard::Database()->IsAnswering(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(BridgeLeaderBoard::Database()->IsAnswering());
    }
    ~Device() {
        Settle();
        BridgeLeaderBoard::Shutdown(5);
        PlayerPrefs::UseMemory();
    }
    void Settle() {
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(BridgeLeaderBoard::Database()->WaitIdle(10));
            if (WorkerPool::Get().DrainCompletions() == 0) return;
        }
    }
    /// The names on one board of this device's snapshot.
    std::set<std::string> Names(bool campaign) const {
        auto data = LoadKelvoDataFile(dir_ / "KelvoData.fun");
        std::set<std::string> names;
        if (!data) return names;
        for (const Userss& u :
             ReadBoardText(campaign ? data->LeaderBoardCampain : data->LeaderBoardSurvival))
            names.insert(u.n);
        return names;
    }

private:
    const TempDirectory& dir_;
};

TEST(SharedBoardTest, TwoDataFoldersOnOneRedisServerShowBothPlayersOnEachBoard) {
    if (FindRedisServer().empty())
        GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
    RedisServer redis;
    ASSERT_TRUE(redis.Running());
    ASSERT_TRUE(SetUpGameUser(redis));
    DatabaseAddress server;
    server.host = "127.0.0.1";
    server.port = redis.Port();
    server.user = kGameUser;
    server.password = kGamePassword;
    TempDirectory annDir, bobDir;
    const std::set<std::string> both{"Ann", "Bob"};

    {  // Ann registers first: she is alone on both boards.
        Device ann(annDir, server);
        PlayerPrefs::SetInt(SaveKeys::Level, 4);
        PlayerPrefs::SetInt(SaveKeys::BestScore, 300);
        PlayerPrefs::SetInt(SaveKeys::MaxLevelSurvival, 2);
        BridgeLeaderBoard::Get().SetMyName("Ann");
        ann.Settle();
        EXPECT_EQ(ann.Names(true), std::set<std::string>{"Ann"});
        EXPECT_EQ(ann.Names(false), std::set<std::string>{"Ann"});
    }
    {  // Bob registers on his own device and finds Ann on both boards.
        Device bob(bobDir, server);
        PlayerPrefs::SetInt(SaveKeys::Level, 7);
        PlayerPrefs::SetInt(SaveKeys::BestScore, 900);
        PlayerPrefs::SetInt(SaveKeys::MaxLevelSurvival, 5);
        BridgeLeaderBoard::Get().SetMyName("Bob");
        bob.Settle();
        EXPECT_EQ(bob.Names(true), both);
        EXPECT_EQ(bob.Names(false), both);
    }
    {  // Ann plays again later: each board she next reaches the server on brings Bob in.
        Device ann(annDir, server);
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::MyName), "Ann") << "her own save";
        DeviceClock::SetOffsetForTests(11 * 60);
        BridgeLeaderBoard::Get().AddScore(true, 350, 5);
        ann.Settle();
        EXPECT_EQ(ann.Names(true), both);
        EXPECT_EQ(ann.Names(false), std::set<std::string>{"Ann"}) << "not yet written";
        DeviceClock::SetOffsetForTests(22 * 60);
        BridgeLeaderBoard::Get().AddScore(false, 1, 3);
        ann.Settle();
        EXPECT_EQ(ann.Names(false), both);
        DeviceClock::SetOffsetForTests(std::nullopt);
    }
    // The server holds each player once per board.
    for (const char* key : {"Campain Leaders", "Survival Leaders"}) {
        std::vector<Userss> stored = ReadBoardText(redis.Admin({"GET", key}));
        std::set<std::string> ids;
        for (const Userss& u : stored) ids.insert(u.ID);
        EXPECT_EQ(stored.size(), 2u) << key;
        EXPECT_EQ(ids.size(), 2u) << key;
    }
}

}  // namespace
}  // namespace kelvo::test
