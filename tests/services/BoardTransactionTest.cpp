// The board update as the database runs it, on both backends: who enters a full board, who
// makes room, and that nobody is listed twice even with many players writing at once.
#include <atomic>
#include <set>
#include <thread>

#include "BoardBackends.h"
#include "services/LeaderboardBoard.h"

namespace kelvo::test {
namespace {

// Boards are built here as JSON lists, changed by UpdateBoard inside a database transaction, and
// read back from the node to be judged. Entry makes what is already on a board, Player the one who
// reports, and Cases pairs the two with the expected result. The first test walks those cases one
// at a time over a single connection each; the second lets several connections write to one node
// at once. Both run once per backend through the fixture's parameter.
NodeValue Entry(const std::string& id, int level, int score = 0) {
    Userss u;
    u.ID = id;
    u.n = "name " + id;
    u.l = level;
    u.s = score;
    return EntryJson(u, true);
}

// The default id "me" is not on FullBoard, so a case that needs the player already listed has to
// put that entry there itself.
Userss Player(int level, const std::string& id = "me") {
    Userss u;
    u.ID = id;
    u.n = "Me";
    u.l = level;
    u.s = 700;
    return u;
}

// A full board: ids b0..b49, levels 12 + i, except that b7 is a second level-12 entry.
NodeValue FullBoard() {
    // With fifty places the levels run from 12 to 61. Entry b7 would have level 19 but gets 12, so
    // it ties with b0 for the lowest place and shows which of two equals has to go.
    NodeValue list = NodeValue::array();
    for (int i = 0; i < kMaxLevels; ++i)
        list.push_back(Entry("b" + std::to_string(i), i == 7 ? 12 : 12 + i));
    return list;
}

// An entry without an ID gives an empty string, but an entry that is not an object makes value()
// throw.
std::vector<std::string> Ids(const NodeValue& list) {
    std::vector<std::string> ids;
    for (const NodeValue& e : list) ids.push_back(e.value("ID", ""));
    return ids;
}

int Count(const std::vector<std::string>& ids, const std::string& id) {
    return int(std::count(ids.begin(), ids.end(), id));
}

// An ASSERT inside `check` leaves only that lambda, so the test still goes on to its remaining
// steps and to the next case.
struct BoardCase {
    const char* name;
    NodeValue before;  // null: no node
    Userss player;
    bool committed;
    // What the board must hold afterwards.
    std::function<void(const NodeValue& after)> check;
};

std::vector<BoardCase> Cases() {
    // Place 20 held level 12 + 20 = 32. The player takes it over at the same level, so the board
    // is still full and its lowest entry is still b0.
    NodeValue withMe = FullBoard();
    withMe[20] = Entry("me", 32);
    return {
        {"NoNodeStartsABoardOfThePlayer", nullptr, Player(3), true,
         [](const NodeValue& after) {
             ASSERT_EQ(after.size(), 1u);
             // Comparing the dumped text fixes the order of the keys as well as their values.
             EXPECT_EQ(after[0].dump(), R"({"l":3,"c":"","n":"Me","s":700,"ID":"me"})");
         }},
        {"NodeThatIsNoListStartsABoardOfThePlayer", NodeValue{{"x", 1}}, Player(3), true,
         [](const NodeValue& after) { EXPECT_EQ(Ids(after), std::vector<std::string>{"me"}); }},
        {"BelowTheLowestOfAFullBoardStaysOut", FullBoard(), Player(11), false,
         [](const NodeValue& after) { EXPECT_EQ(after, FullBoard()); }},
        {"EqualToTheLowestTakesTheFirstLowestPlace", FullBoard(), Player(12), true,
         [](const NodeValue& after) {
             auto ids = Ids(after);
             ASSERT_EQ(ids.size(), size_t(kMaxLevels));
             // Level 12 equals the lowest, which is enough to get in. Of the two entries at 12 the
             // earlier one, b0, leaves; b7 stays and the player is added at the end.
             EXPECT_EQ(Count(ids, "b0"), 0);
             EXPECT_EQ(Count(ids, "b7"), 1);
             EXPECT_EQ(ids.back(), "me");
         }},
        {"PlayerOnAFullBoardIsReplacedAndTheBystanderKept", withMe, Player(40), true,
         [](const NodeValue& after) {
             auto ids = Ids(after);
             ASSERT_EQ(ids.size(), size_t(kMaxLevels));
             // The player's old entry makes the room, 50 - 1 + 1 = 50, so b0 must not be pushed
             // out although it is the lowest.
             EXPECT_EQ(Count(ids, "me"), 1);
             EXPECT_EQ(Count(ids, "b0"), 1);
             EXPECT_EQ(after.back()["l"], 40);
         }},
        {"PlayerListedTwiceEndsListedOnce",
         NodeValue::array({Entry("me", 2), Entry("x", 5), Entry("me", 4)}), Player(6), true,
         [](const NodeValue& after) {
             // Both old entries, levels 2 and 4, are dropped before the new one is added behind
             // "x".
             EXPECT_EQ(Ids(after), (std::vector<std::string>{"x", "me"}));
         }},
    };
}

class BoardTransactionTest : public BoardBackendTest {};

TEST_P(BoardTransactionTest, EachCaseEndsWithTheBoardItPromises) {
    for (const BoardCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto db = Connect();
        const std::string node = BoardNode(true);
        // The cases share one database and one node, so this write also replaces what the case
        // before left behind.
        Write(*db, node, c.before);
        TransactionOutcome o = db->RunTransaction(node, [&](const NodeValue& current) {
            return UpdateBoard(current, c.player, true);
        });
        ASSERT_FALSE(o.fault) << o.error;
        EXPECT_EQ(o.committed, c.committed);
        NodeValue after = Read(*db, node);
        c.check(after);
        // An aborted write still reports the board it saw, for the snapshot of that board.
        EXPECT_EQ(o.value, after);
    }
}

TEST_P(BoardTransactionTest, ManyPlayersAtOnceLeaveExactlyTheBestFifty) {
    constexpr int kClients = 4, kPlayers = 80;
    const std::string node = BoardNode(false);
    std::atomic<bool> done{false};
    std::atomic<int> watcherFaults{0};
    // A plain string is enough: only the watcher writes it, and the test reads it after joining
    // that thread.
    std::string watcherProblem;
    // The capture calls Connect on the test's own thread, before the watcher starts, and gives the
    // watcher a connection that no other thread uses.
    std::thread watcher([&, db = Connect()] {
        while (!done) {
            NodeValue v = Read(*db, node);
            // Until the first client has written, the node holds no list, so there is nothing to
            // check yet.
            if (!v.is_array()) continue;
            std::set<std::string> seen;
            for (const NodeValue& e : v)
                if (!seen.insert(e.value("ID", "")).second) watcherProblem = "a repeated id";
            if (v.size() > size_t(kMaxLevels)) watcherProblem = "over fifty entries";
            if (!watcherProblem.empty()) ++watcherFaults;
        }
    });
    std::vector<std::thread> clients;
    std::atomic<int> faults{0};
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c, db = Connect()] {
            // The clients deal out the levels between them: the first takes 1, 5, ... 77 and the
            // last 4, 8, ... 80. Each level from 1 to 80 is thus written once, under an id of its
            // own.
            for (int level = 1 + c; level <= kPlayers; level += kClients) {
                Userss p = Player(level, "p" + std::to_string(level));
                TransactionOutcome o = db->RunTransaction(node, [&](const NodeValue& current) {
                    return UpdateBoard(current, p, false);
                });
                if (o.fault) ++faults;
            }
        });
    }
    for (std::thread& t : clients) t.join();
    // Set after the clients have finished, so the watcher looks on during all their writes, and
    // before its join, which would otherwise never return.
    done = true;
    watcher.join();
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(watcherFaults, 0) << watcherProblem;
    auto db = Connect();
    std::vector<Userss> board = ReadBoard(Read(*db, node));
    // A multiset ignores the order on the board but still shows a level listed twice. The expected
    // levels are 80 - 50 + 1 = 31 up to 80.
    std::multiset<int> levels;
    for (const Userss& u : board) levels.insert(u.l);
    std::multiset<int> expected;
    for (int l = kPlayers - kMaxLevels + 1; l <= kPlayers; ++l) expected.insert(l);
    EXPECT_EQ(levels, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardTransactionTest,
                         ::testing::Values(Backend::Embedded, Backend::Redis), BackendName);

}  // namespace
}  // namespace kelvo::test
