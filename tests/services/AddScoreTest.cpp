// Reporting a result: when it reaches the database, when only the snapshot, and when nothing.
#include "LeaderboardRig.h"
#include "platform/DeviceClock.h"

namespace kelvo::test {
namespace {

// The tests send results through this one shared bridge and then compare the two places a result
// can land: the database, read with Stored, and the snapshot, read with Cached. The flag passed
// along picks the campaign board when true and the survival board when false. Each test builds its
// LeaderboardRig before it touches the bridge, and calls Settle before it judges what reached the
// database. The stored refresh date is what steers a report to one place or both, so the timing
// tests set it between registering and reporting.
BridgeLeaderBoard& Bridge() {
    return BridgeLeaderBoard::Get();
}

// The subtraction is signed, so a negative argument gives a date ahead of now: -660 stores a time
// eleven minutes in the future.
void StoreRefreshAgo(long long seconds) {
    PlayerPrefs::SetString(SaveKeys::DateTimeRefreshLeaderBoard,
                           FormatLeaderboardDate(static_cast<long long>(DeviceClock::NowUtc()) - seconds));
}

TEST(AddScoreTest, WithoutANameNothingIsSentOrCached) {
    LeaderboardRig rig;
    Bridge().AddScore(true, 500, 4);
    rig.Settle();
    EXPECT_FALSE(rig.CacheExists());
    EXPECT_TRUE(rig.Stored(true).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::mUserID));
}

TEST(AddScoreTest, RegisteringPutsThePlayerOnBothBoards) {
    LeaderboardRig rig;
    // The progress is saved before registering because the first entries are built from it: the
    // campaign entry takes level 6 and score 900, the survival entry level 3.
    PlayerPrefs::SetInt(SaveKeys::Level, 6);
    PlayerPrefs::SetInt(SaveKeys::BestScore, 900);
    PlayerPrefs::SetInt(SaveKeys::MaxLevelSurvival, 3);
    rig.Register("  Robin\tHood  ");
    std::string id = PlayerPrefs::GetString(SaveKeys::mUserID);
    ASSERT_EQ(id.size(), 20u);
    std::optional<Userss> campaign = LeaderboardRig::Find(rig.Stored(true), id);
    std::optional<Userss> survival = LeaderboardRig::Find(rig.Stored(false), id);
    ASSERT_TRUE(campaign && survival);
    // The outer spaces are gone and the inner tab has become one space.
    EXPECT_EQ(campaign->n, "Robin Hood");
    EXPECT_EQ(campaign->l, 6);
    EXPECT_EQ(campaign->s, 900);
    EXPECT_EQ(survival->l, 3);
    EXPECT_EQ(rig.Cached(true).size(), 1u);
    EXPECT_EQ(rig.Cached(false).size(), 1u);
}

// storedText wins over hasStoredTime. With neither set, the refresh date stays as registration
// left it. realTime says whether the report must reach the database as well as the snapshot.
struct TimingCase {
    const char* name;
    bool hasStoredTime;
    long long secondsAgo;  // negative: ahead of now
    const char* storedText;  // used instead when set
    bool realTime;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest accepts only letters, digits and underscores here, so case names must have no spaces
// and must not repeat.
std::string TimingName(const ::testing::TestParamInfo<TimingCase>& info) {
    return info.param.name;
}

class AddScoreTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(AddScoreTimingTest, GoesToTheDatabaseOnlyAfterTenMinutes) {
    const TimingCase& c = GetParam();
    LeaderboardRig rig;
    rig.Register("Archer");
    std::string id = PlayerPrefs::GetString(SaveKeys::mUserID);
    if (c.storedText)
        PlayerPrefs::SetString(SaveKeys::DateTimeRefreshLeaderBoard, c.storedText);
    else if (c.hasStoredTime)
        StoreRefreshAgo(c.secondsAgo);
    Bridge().AddScore(true, 4321, 9);
    rig.Settle();
    std::optional<Userss> stored = LeaderboardRig::Find(rig.Stored(true), id);
    std::optional<Userss> cached = LeaderboardRig::Find(rig.Cached(true), id);
    ASSERT_TRUE(stored && cached);
    EXPECT_EQ(cached->l, 9);
    // Registering without saved progress puts the player up at level 1. Finding 1 in the database
    // therefore means the report of level 9 stopped at the snapshot.
    EXPECT_EQ(stored->l, c.realTime ? 9 : 1);
    EXPECT_EQ(rig.Cached(true).size(), 1u);
    long long when = 0;
    // The date must be readable afterwards in every case, even the one that began with unreadable
    // text. After a real send it must also be within five seconds of now, which a leftover date
    // 660 seconds off would fail.
    ASSERT_TRUE(ParseLeaderboardDate(
        PlayerPrefs::GetString(SaveKeys::DateTimeRefreshLeaderBoard), &when));
    if (c.realTime) {
        EXPECT_LE(std::llabs(static_cast<long long>(DeviceClock::NowUtc()) - when), 5);
    }
}

// The limit is 600 seconds: 660 is past it and 300 is not. A date ahead of now does not hold a
// report back, and neither does one that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Timings, AddScoreTimingTest,
    ::testing::Values(TimingCase{"NeverSentBefore", false, 0, nullptr, true},
                      TimingCase{"ElevenMinutesAgo", true, 660, nullptr, true},
                      TimingCase{"ElevenMinutesAhead", true, -660, nullptr, true},
                      TimingCase{"UnreadableDate", false, 0, "yesterday-ish", true},
                      TimingCase{"FiveMinutesAgo", true, 300, nullptr, false}),
    TimingName);

TEST(AddScoreTest, WithinTenMinutesTheSnapshotEntryIsReplacedInPlace) {
    LeaderboardRig rig;
    rig.Register("Archer");
    StoreRefreshAgo(10);
    std::vector<Userss> before = rig.Cached(true);
    Bridge().AddScore(true, 50, 2);
    Bridge().AddScore(true, 60, 3);
    // The snapshot is read without Settle, so both reports must be in it by the time AddScore
    // returns. The second replaces the first, leaving level 3 and score 60.
    std::vector<Userss> after = rig.Cached(true);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].l, 3);
    EXPECT_EQ(after[0].s, 60);
}

TEST(AddScoreTest, LevelZeroIsRefused) {
    LeaderboardRig rig;
    rig.Register("Archer");
    Log::StartCapture();
    // Both routes are called on the board directly, past the choice by time, so each has to cope
    // with level 0 itself.
    Bridge().Board().AddScoreRealTime(true, 10, 0);
    Bridge().Board().AddScoreNoRealTime(true, 10, 0);
    rig.Settle();
    EXPECT_TRUE(Log::CapturedContains("invalid level or empty."));
    Log::StopCapture();
    EXPECT_EQ(LeaderboardRig::Find(rig.Stored(true), Bridge().GetMyID())->l, 1);
}

TEST(AddScoreTest, UnreachableDatabaseLeavesNoTrace) {
    DatabaseAddress nowhere{"127.0.0.1", 9, "", ""};  // the discard port: nobody answers
    LeaderboardRig rig(nowhere);
    Log::StartCapture();
    Bridge().SetMyName("Archer");
    Bridge().AddScore(true, 500, 4);
    rig.Settle();
    Log::StopCapture();
    EXPECT_FALSE(rig.CacheExists());
    // A failed send must not store a refresh date, since a recent date would keep the next report
    // away from the database.
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::DateTimeRefreshLeaderBoard));
    std::vector<Users> shown;
    bool called = false;
    // With neither a snapshot nor a database to draw on, the callback must not have run when
    // GetLeaderBoard returns.
    Bridge().GetLeaderBoard(true, [&](std::vector<Users>) { called = true; });
    EXPECT_FALSE(called);
}

TEST(AddScoreTest, ConfirmThatCleansToNothingKeepsTheName) {
    LeaderboardRig rig;
    rig.Register("Archer");
    // Spaces, a tab, a line break and a control character leave no name once cleaned, so the
    // earlier one stands.
    Bridge().SetMyName(" \t\x01\n ");
    EXPECT_EQ(Bridge().GetMyName(), "Archer");
}

}  // namespace
}  // namespace kelvo::test
