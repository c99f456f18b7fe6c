/*
 * Runs read-modify-write transactions on JSON nodes kept in one SQLite file. Construction opens
 * the file, replacing it once if SQLite finds it damaged; if that fails, db_ stays null and
 * RunTransaction returns a fault. A transaction takes the write lock, reads the node, calls the
 * update and then commits or rolls back, while mutex_ keeps threads sharing the handle apart.
 */
#include "platform/database/SqliteRealtimeDatabase.h"

#include <sqlite3.h>

#include "platform/DamagedFile.h"
#include "platform/Log.h"

namespace kelvo {

namespace {
// Another copy of the game on the same file holds the lock only for one short transaction.
constexpr int kBusyTimeoutMs = 3000;

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool MeansDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Opens the file and checks it is ours; the SQLite code of the first failure.
int TryOpen(const std::string& path, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        // Set first, so that the statements below can wait for another holder of the lock instead
        // of failing at once.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = Exec(db, "PRAGMA journal_mode=WAL");
    }
    if (rc == SQLITE_OK)
        rc = Exec(db,
                  "CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY NOT NULL, value TEXT "
                  "NOT NULL)");
    if (rc == SQLITE_OK) rc = Exec(db, "SELECT count(*) FROM nodes");
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too.
        // *out stays untouched, which leaves the caller's db_ null.
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Finalizes its statement on every way out of a scope; finalizing null, after a failed prepare,
// does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    int rc() const { return rc_; }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_OK;
};
}  // namespace

SqliteRealtimeDatabase::SqliteRealtimeDatabase(std::string path) : path_(std::move(path)) {
    Open();
}

SqliteRealtimeDatabase::~SqliteRealtimeDatabase() {
    if (db_) sqlite3_close(db_);
}

bool SqliteRealtimeDatabase::Open() {
    int rc = TryOpen(path_, &db_);
    if (rc == SQLITE_OK) return true;
    // Only damage leads to a replacement. A lock or a missing permission says nothing about the
    // contents, so the file then stays where it is.
    if (!MeansDamaged(rc)) {
        Log::Error("the leaderboard file ", path_, " cannot be opened (", sqlite3_errstr(rc),
                   "); scores are not sent this session");
        return false;
    }
    std::string why;
    auto moved = MoveDamagedFileAside(path_, &why);
    if (!moved) {
        Log::Error("the leaderboard file ", path_, " is damaged and could not be moved aside (",
                   why, "); scores are not sent this session");
        return false;
    }
    Log::Error("the leaderboard file ", path_, " was damaged; kept as ", *moved,
               " and started afresh");
    rc = TryOpen(path_, &db_);
    if (rc != SQLITE_OK) {
        Log::Error("a fresh leaderboard file ", path_, " cannot be made (", sqlite3_errstr(rc),
                   ")");
        return false;
    }
    return true;
}

TransactionOutcome SqliteRealtimeDatabase::RunTransaction(const std::string& path,
                                                          const TransactionUpdate& update) {
    std::lock_guard<std::mutex> lock(mutex_);
    TransactionOutcome out;
    auto fail = [&](const std::string& what) {
        out.fault = true;
        // The message is taken before ROLLBACK, which would overwrite it. When BEGIN itself
        // failed, ROLLBACK fails too and its result is ignored.
        out.error = what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
        if (db_) Exec(db_, "ROLLBACK");
        return out;
    };
    if (!db_) return fail("the leaderboard file is not open");
    // IMMEDIATE takes the write lock before the read; a plain BEGIN would let two copies read the
    // same value and one of them then fail to write.
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("could not lock the board");
    NodeValue current;
    {
        Statement read(db_, "SELECT value FROM nodes WHERE path = ?1");
        if (read.rc() != SQLITE_OK) return fail("could not read the board");
        sqlite3_bind_text(read.get(), 1, path.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(read.get());
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(read.get(), 0);
            // Asked for after the text, so the count is that of the UTF-8 form just fetched.
            int bytes = sqlite3_column_bytes(read.get(), 0);
            // A node that is not JSON reads as no value; the update starts it afresh.
            current = NodeValue::parse(
                std::string(text ? reinterpret_cast<const char*>(text) : "", bytes), nullptr,
                false);
            if (current.is_discarded()) current = nullptr;
        } else if (rc != SQLITE_DONE) {
            return fail("could not read the board");
        }
    }
    // The lock is held from the read on, so the node cannot change under the update: one run.
    TransactionDecision decision = update(current);
    out.committed = decision.commit;
    out.value = std::move(decision.value);
    if (!decision.commit) {
        Exec(db_, "ROLLBACK");
        return out;
    }
    Statement write(db_,
                    "INSERT INTO nodes(path, value) VALUES(?1, ?2) ON CONFLICT(path) DO UPDATE "
                    "SET value = excluded.value");
    if (write.rc() != SQLITE_OK) return fail("could not write the board");
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw here, with the
    // transaction still open.
    std::string text = out.value.dump(-1, ' ', false, NodeValue::error_handler_t::replace);
    sqlite3_bind_text(write.get(), 1, path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(write.get(), 2, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    if (sqlite3_step(write.get()) != SQLITE_DONE) return fail("could not write the board");
    // The new value becomes lasting only here; if the commit fails, the write is rolled back and a
    // fault returned.
    if (Exec(db_, "COMMIT") != SQLITE_OK) return fail("could not commit the board");
    return out;
}

}  // namespace kelvo
