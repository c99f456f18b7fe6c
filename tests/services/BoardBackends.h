#pragma once
// Both realtime database backends behind one test fixture: the embedded file in a fresh folder,
// and a Redis server of the test's own reached as the restricted game user that
// scripts/leaderboard-acl sets up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/database/RealtimeDatabase.h"
#include "platform/database/RedisRealtimeDatabase.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "../platform/TempDirectory.h"
#include "TestPaths.h"
#include "RedisServer.h"

namespace kelvo::test {

enum class Backend { Embedded, Redis };

inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Embedded ? "the embedded file" : "a Redis server");
}

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Embedded ? "Embedded" : "Redis";
}

inline constexpr char kGameUser[] = "kelvo";
inline constexpr char kGamePassword[] = "test-board-password";

/// Runs scripts/leaderboard-acl against `server`; true when the user was made.
inline bool SetUpGameUser(const RedisServer& server) {
    std::string script = std::string(KELVO_CONTENT_DIR) + "/../scripts/leaderboard-acl";
    std::string command = "KELVO_LEADERBOARD_PASSWORD=" + std::string(kGamePassword) + " '" +
                          script + "' 127.0.0.1 " + std::to_string(server.Port()) + " " +
                          kGameUser + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

class BoardBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Redis) {
            if (FindRedisServer().empty())
                GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
            redis_ = std::make_unique<RedisServer>();
            ASSERT_TRUE(redis_->Running()) << "redis-server did not start";
            ASSERT_TRUE(SetUpGameUser(*redis_)) << "scripts/leaderboard-acl failed";
        }
    }

    DatabaseAddress Address() const {
        DatabaseAddress a;
        if (redis_) {
            a.host = "127.0.0.1";
            a.port = redis_->Port();
            a.user = kGameUser;
            a.password = kGamePassword;
        }
        return a;
    }

    /// A new connection to the test's database (each client of a race has its own).
    std::unique_ptr<RealtimeDatabase> Connect() const {
        auto db = OpenRealtimeDatabase(Address(), dir_.Path());
        db->KeepAlive();
        return db;
    }

    /// The node's value as it stands.
    static NodeValue Read(RealtimeDatabase& db, const std::string& path) {
        TransactionOutcome o = db.RunTransaction(
            path, [](const NodeValue& v) { return TransactionDecision::Abort(v); });
        EXPECT_FALSE(o.fault) << o.error;
        return o.value;
    }
    static void Write(RealtimeDatabase& db, const std::string& path, NodeValue value) {
        TransactionOutcome o = db.RunTransaction(
            path, [&](const NodeValue&) { return TransactionDecision::Commit(value); });
        EXPECT_FALSE(o.fault) << o.error;
    }

    TempDirectory dir_;
    std::unique_ptr<RedisServer> redis_;
};

}  // namespace kelvo::test
