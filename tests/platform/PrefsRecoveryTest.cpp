// The saved progress survives a killed game, and a file the game cannot read is kept aside while
// the game starts over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <cctype>
#include <set>
#include <sstream>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/SqliteKeyValueStore.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// An ASSERT in a helper ends only the helper, so a failed open here is recorded and the calling
// test still runs on.
void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reseeds the shared Random, so a given seed and size yield the same bytes on every run and a
// failure can be repeated.
std::string Noise(size_t bytes, uint64_t seed) {
    Random::Seed(seed);
    std::string noise(bytes, '\0');
    for (char& c : noise) c = static_cast<char>(Random::Range(0, 256));
    return noise;
}

// True for prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, with -N after it when that name was taken.
// (Read by hand: std::regex sets off the compiler's flow warnings in the standard headers.)
bool IsDamagedName(const std::string& name) {
    const std::string head = "prefs.sqlite3.damaged-";
    // The length is checked before any character is read. A count of zero passes as true, so
    // callers that need at least one digit must check for that themselves.
    auto digits = [&](size_t from, size_t count) {
        if (from + count > name.size()) return false;
        for (size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        return true;
    };
    // The head is 22 characters long, so the date fills indexes 22 to 29, the dash is at 30, the
    // time fills 31 to 36, and anything further starts at 37.
    const size_t stamp = head.size();
    if (name.rfind(head, 0) != 0 || !digits(stamp, 8) || name.size() < stamp + 15 ||
        name[stamp + 8] != '-' || !digits(stamp + 9, 6))
        return false;
    const size_t rest = stamp + 15;
    if (rest == name.size()) return true;
    // After a full stamp, "-2" is accepted, while a bare "-" or "-2x" is refused. Side files with
    // a lettered suffix are therefore not counted.
    return name[rest] == '-' && rest + 1 < name.size() && digits(rest + 1, name.size() - rest - 1);
}

// Files next to the store whose name marks them as a moved-aside damaged store.
std::vector<std::string> DamagedFiles(const test::TempDirectory& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (IsDamagedName(entry.path().filename().string())) found.push_back(entry.path().string());
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Seconds between the timestamp in a moved-aside name and now.
double StampAge(const std::string& asidePath) {
    // Only the file name is searched, so a folder that happens to contain "damaged-" cannot shift
    // the match.
    std::string name = fs::path(asidePath).filename().string();
    std::tm stamp{};
    // Skips the 8 characters of "damaged-" and takes 15: eight date digits, a dash and six time
    // digits.
    std::istringstream in(name.substr(name.find("damaged-") + 8, 15));
    in >> std::get_time(&stamp, "%Y%m%d-%H%M%S");
    // A negative value lets mktime work out daylight saving for that date. Left at zero it would
    // mean standard time, and the age would be an hour off in summer.
    stamp.tm_isdst = -1;
    return std::difftime(std::time(nullptr), std::mktime(&stamp));
}

struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const std::string& path) { test::WriteFileBytes(path, Noise(8192, 11)); }},
    {"SqliteHeaderThenNoise",
     [](const std::string& path) {
         // The explicit length of 16 keeps the zero byte that ends the SQLite magic string. With
         // 8176 bytes of noise the file comes to 8192, the same size as the case before.
         test::WriteFileBytes(path, std::string("SQLite format 3\0", 16) + Noise(8176, 12));
     }},
    {"OtherTable",
     [](const std::string& path) {
         ExecSql(path,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES ('coins', 10)");
     }},
    {"PrefsWithOtherColumns",
     [](const std::string& path) {
         // A sound database whose prefs table has no kind column.
         ExecSql(path,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO prefs VALUES ('coins', 10)");
     }},
    {"PrefsAndAnotherTable",
     [](const std::string& path) {
         ExecSql(path,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                 "INSERT INTO prefs VALUES ('coins', 0, 10); CREATE TABLE cheats(code TEXT)");
     }},
    {"CorruptPages",
     [](const std::string& path) {
         {
             // The inner block closes the store before the file is read back, so the bytes on disk
             // are not those of a store still in use.
             auto store = SqliteKeyValueStore::Open(path);
             ASSERT_NE(store, nullptr);
             store->SetInt("coins", 10);
             for (int i = 0; i < 300; ++i)
                 store->SetString("note." + std::to_string(i), std::string(100, 'n'));
         }
         // Keep the header page, scramble the tables behind it.
         std::string bytes = test::ReadFileBytes(path);
         // The 300 notes hold 30000 bytes of text, well over three 4096-byte pages, so there are
         // table pages to scramble behind the first one.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         std::string noise = Noise(bytes.size() - 4096, 13);
         std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
         test::WriteFileBytes(path, bytes);
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    test::TempDirectory dir_;
};

TEST_P(DamagedStoreTest, IsMovedAsideIntactAndTheGameStartsFresh) {
    const std::string path = dir_ / "prefs.sqlite3";
    GetParam().make(path);
    // Read before Open, because afterwards this path holds the fresh store.
    const std::string original = test::ReadFileBytes(path);
    ASSERT_FALSE(original.empty());

    Log::StartCapture();
    auto store = SqliteKeyValueStore::Open(path);
    std::vector<std::string> lines = Log::StopCapture();
    ASSERT_NE(store, nullptr);
    // Four of the cases put a "coins" entry in the old file, so its absence shows that nothing was
    // carried over.
    EXPECT_FALSE(store->HasKey("coins"));

    std::vector<std::string> aside = DamagedFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    // Compared as a bool so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(test::ReadFileBytes(aside[0]) == original) << "the damaged bytes changed";
    EXPECT_LT(std::fabs(StampAge(aside[0])), 120.0) << aside[0];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0]), std::string::npos) << lines[0];

    // The fresh file is a working store.
    store->SetInt("coins", 5);
    // Closes the store so that the next Open has to read the value back from disk.
    store.reset();
    Log::StartCapture();
    store = SqliteKeyValueStore::Open(path);
    EXPECT_TRUE(Log::StopCapture().empty());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 5);
    // Still one file: the fresh store was not itself taken for damaged.
    EXPECT_EQ(DamagedFiles(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStore, ASecondDamageDoesNotOverwriteTheFirst) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    const std::string path = dir / "prefs.sqlite3";
    const std::string first = Noise(4096, 21), second = Noise(4096, 22);
    test::WriteFileBytes(path, first);
    // The returned store is a temporary that is gone by the end of the statement, so the file is
    // closed before the next damage is written over it.
    ASSERT_NE(SqliteKeyValueStore::Open(path), nullptr);
    test::WriteFileBytes(path, second);
    ASSERT_NE(SqliteKeyValueStore::Open(path), nullptr);

    // Compares contents rather than names, since both moves can fall within the same second and
    // the order of the names is not the point.
    std::set<std::string> kept;
    for (const std::string& aside : DamagedFiles(dir)) kept.insert(test::ReadFileBytes(aside));
    EXPECT_EQ(kept, (std::set<std::string>{first, second}));
}

// When the disk will not give us a file, nothing is moved or touched and the caller keeps memory.
TEST(UnavailableStore, LeavesTheWayAloneAndReportsIt) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    const std::string blocker = dir / "blocker";
    test::WriteFileBytes(blocker, "not a folder");
    // Two ways to fail: a parent that is a plain file, and a folder sitting where the store should
    // be.
    fs::create_directory(dir / "prefs.sqlite3");

    for (const std::string& path : {blocker + "/prefs.sqlite3", dir / "prefs.sqlite3"}) {
        SCOPED_TRACE(path);
        Log::StartCapture();
        EXPECT_EQ(SqliteKeyValueStore::Open(path), nullptr);
        std::vector<std::string> lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot open saved progress " + path), std::string::npos)
            << lines[0];
    }
    EXPECT_EQ(test::ReadFileBytes(blocker), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite3"));
    EXPECT_TRUE(DamagedFiles(dir).empty());
}

// A writer process that reports each write that returned, killed while it keeps writing.
struct KilledWriter {
    std::vector<int> reported;
    // The raw waitpid status. It stays 0 if the pipe fails, which reads as a normal exit, so the
    // caller's check for a kill signal fails.
    int status = 0;
};

// Runs in the forked child and must not return into the test runner. It leaves through _exit,
// which skips exit handlers and does not flush stdio buffers copied from the parent.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int first, int reportFd) {
    // If the test process dies first, the kernel kills this child too, so it cannot go on writing
    // alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetQuiet(true);
    if (!PlayerPrefs::OpenFile(dir)) _exit(3);
    for (int i = first; i < first + 1000000; ++i) {
        const std::string n = std::to_string(i);
        PlayerPrefs::SetInt("int." + n, i);
        PlayerPrefs::SetFloat("float." + n, i * 0.5f);
        PlayerPrefs::SetString("text." + n, "arrow " + n);
        // Written after the three values and before the report, so a reported i means that all
        // four writes had returned.
        PlayerPrefs::SetInt("last", i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

KilledWriter RunAndKill(const std::string& dir, int first, int killAfter) {
    KilledWriter result;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir, first, fds[1]);
    }
    // The parent must drop its copy of the write end, or the read loop would never see end of file
    // once the child is dead.
    close(fds[1]);
    int i = 0;
    bool killed = false;
    // Reads are whole reports: each is one small atomic pipe write.
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        result.reported.push_back(i);
        // After the kill the loop keeps draining reports already in the pipe, so the result can
        // hold more than killAfter entries.
        if (!killed && static_cast<int>(result.reported.size()) == killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    waitpid(child, &result.status, 0);
    return result;
}

TEST(KilledWriter, EveryReturnedWriteIsThereAfterSigkill) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    std::vector<int> reported;
    // Kill it more than once, so a store left by a killed writer is also written on and killed.
    for (int round = 0; round < 3; ++round) {
        // Numbering continues across rounds: if the last report was 172, the next writer starts at
        // 173 and rewrites whatever that interrupted step left behind.
        int first = reported.empty() ? 0 : reported.back() + 1;
        KilledWriter writer = RunAndKill(dir.Path(), first, 150);
        // A writer that gave up by itself exits with 3 or 4 and fails here, instead of passing as
        // a kill.
        ASSERT_TRUE(WIFSIGNALED(writer.status) && WTERMSIG(writer.status) == SIGKILL)
            << "the writer was not killed mid-stream (status " << writer.status << ")";
        ASSERT_GE(writer.reported.size(), 150u);
        reported.insert(reported.end(), writer.reported.begin(), writer.reported.end());
    }

    Log::StartCapture();
    auto store = SqliteKeyValueStore::Open(dir / "prefs.sqlite3");
    EXPECT_TRUE(Log::StopCapture().empty());
    ASSERT_NE(store, nullptr);
    int missing = 0;
    for (int i : reported) {
        const std::string n = std::to_string(i);
        // The default of -1 keeps a missing entry distinct from the stored value 0 of the first
        // write.
        bool held = store->GetInt("int." + n, -1) == i &&
                    store->GetFloat("float." + n) == i * 0.5f &&
                    store->GetString("text." + n) == "arrow " + n;
        // Details are printed for the first five losses only, while the count covers them all.
        if (!held && missing++ < 5) ADD_FAILURE() << "write " << i << " was lost";
    }
    EXPECT_EQ(missing, 0);
    // The write that was under way when the kill came may or may not have landed.
    int last = store->GetInt("last", -1);
    // With 460 as the last report, "last" is 460, or 461 if the kill fell between storing it and
    // reporting it.
    EXPECT_GE(last, reported.back());
    EXPECT_LE(last, reported.back() + 1);
}

}  // namespace
}  // namespace kelvo
