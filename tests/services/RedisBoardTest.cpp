// What only the networked board has: the restricted game user and a server that goes away.
#include "BoardBackends.h"
#include "platform/Log.h"
#include "platform/database/RealtimeDatabaseClient.h"
#include "services/LeaderboardBoard.h"

namespace kelvo::test {
namespace {

// Tests the networked board against a private server: what the restricted user may do, how a lost
// server is reported, and which addresses are accepted. Raw commands go over a fresh connection
// that logs in first, and their replies come back as text. The server tests start the server and
// create the game user before anything logs in as that user.
std::string AsGameUser(const RedisServer& server, const std::vector<std::string>& argv) {
    redisContext* c = redisConnect("127.0.0.1", server.Port());
    if (!c || c->err) return "no connection";
    auto* login = static_cast<redisReply*>(redisCommand(c, "AUTH %s %s", kGameUser, kGamePassword));
    if (login) freeReplyObject(login);
    // Arguments are passed with their lengths, so the space in "Campain Leaders" does not split
    // the key in two. The pointers refer to the caller's strings.
    std::vector<const char*> args;
    std::vector<size_t> lens;
    for (const std::string& a : argv) {
        args.push_back(a.data());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(c, int(args.size()), args.data(), lens.data()));
    // An error reply carries its message as text, so a refusal is returned like a value. A reply
    // without text, an integer included, comes out as "(nil)".
    std::string out = !r ? "no reply" : r->str ? std::string(r->str, r->len) : "(nil)";
    if (r) freeReplyObject(r);
    redisFree(c);
    return out;
}

TEST(RedisBoardTest, GameUserMayOnlyTouchTheBoards) {
    RedisServer server;
    KELVO_NEED_REDIS(server);
    ASSERT_TRUE(SetUpGameUser(server));
    EXPECT_EQ(AsGameUser(server, {"SET", "Campain Leaders", "[]"}), "OK");
    EXPECT_EQ(AsGameUser(server, {"PING"}), "PONG");
    // The refusals cover both sides of the rule: DEL fails on a key the user may write, and SET
    // fails on a key outside the boards.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"DEL", "Campain Leaders"}, {"FLUSHALL"}, {"CONFIG", "GET", "*"},
          {"SET", "mUserID", "x"}, {"GET", "other"}, {"KEYS", "*"}}) {
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(AsGameUser(server, refused).rfind("NOPERM", 0), 0u) << refused[0];
    }
    // Read without the game login, this shows that the refused DEL and FLUSHALL left the value
    // alone.
    EXPECT_EQ(server.Admin({"GET", "Campain Leaders"}), "[]");
}

TEST(RedisBoardTest, WrongPasswordAndStoppedServerAreFaultsNotCrashes) {
    RedisServer server;
    KELVO_NEED_REDIS(server);
    ASSERT_TRUE(SetUpGameUser(server));
    // Capturing begins before the first login attempt, so the password search at the end covers
    // the lines of both connections.
    Log::StartCapture();
    DatabaseAddress bad{"127.0.0.1", server.Port(), kGameUser, "wrong"};
    auto refused = OpenRealtimeDatabase(bad, "");
    refused->KeepAlive();
    EXPECT_FALSE(refused->IsAnswering());

    DatabaseAddress good{"127.0.0.1", server.Port(), kGameUser, kGamePassword};
    auto db = OpenRealtimeDatabase(good, "");
    db->KeepAlive();
    // The connection has to work before the server stops; otherwise the fault below could come
    // from a failed login.
    ASSERT_TRUE(db->IsAnswering());
    server.Stop();
    Userss me;
    me.ID = "me";
    me.l = 4;
    TransactionOutcome o = db->RunTransaction(
        BoardNode(true), [&](const NodeValue& v) { return UpdateBoard(v, me, true); });
    EXPECT_TRUE(o.fault);
    EXPECT_FALSE(db->IsAnswering());
    db->KeepAlive();  // the server is still gone: logged, nothing else
    EXPECT_FALSE(db->IsAnswering());
    auto lines = Log::StopCapture();
    for (const std::string& line : lines) EXPECT_EQ(line.find(kGamePassword), std::string::npos);
}

TEST(RedisBoardTest, AddressesOfTheCommandLine) {
    // Rows that must fail leave the remaining members null or zero, and the loop moves on before
    // comparing them. The user ends at the first colon and the password at the last @, so
    // "p@ss:w0rd" stays whole. A port is required, with 0 and 99999 out of range, and a user
    // without a password is refused. Empty text is accepted and gives an empty host.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
        const char* user;
        const char* password;
    } cases[] = {
        {"", true, "", 0, "", ""},
        {"redis://127.0.0.1:6379", true, "127.0.0.1", 6379, "", ""},
        {"redis://kelvo:p@ss:w0rd@board.example.org:7000", true, "board.example.org", 7000,
         "kelvo", "p@ss:w0rd"},
        {"http://127.0.0.1:6379", false},
        {"redis://127.0.0.1", false},
        {"redis://127.0.0.1:0", false},
        {"redis://127.0.0.1:99999", false},
        {"redis://kelvo@127.0.0.1:6379", false},
        {"redis://bad host:6379", false},
    };
    for (const Case& c : cases) {
        DatabaseAddress a;
        std::string error;
        EXPECT_EQ(ParseDatabaseAddress(c.text, &a, &error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.port, c.port);
        EXPECT_EQ(a.user, c.user);
        EXPECT_EQ(a.password, c.password);
    }
}

}  // namespace
}  // namespace kelvo::test
