#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <strings.h>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/DamagedFile.h"
#include "platform/Log.h"

namespace kelvo {

namespace {
// Long enough to ride out a second copy of the game finishing its own write, short enough that
// a stuck lock never freezes a frame for long.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A prepared statement that finalizes itself; for the one-off queries made while opening.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int PrepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int bytes = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Only a file that is provably not this store is moved aside. Locks, permissions, a full disk
// and our own mistakes leave the player's file untouched; the session then runs from memory.
bool MeansDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first findings of an integrity check, fit for one log line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Decodes one stored row; false when its kind or value is not one this game writes.
bool DecodeValue(sqlite3_stmt* row, StoredValue* out) {
    sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    if (kind == static_cast<int>(ValueKind::Int)) {
        if (type != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT_MIN || v > INT_MAX) return false;
        *out = static_cast<int>(v);
        return true;
    }
    if (kind == static_cast<int>(ValueKind::Float)) {
        // SQLite keeps a NaN as NULL, so NULL is how a NaN comes back.
        if (type == SQLITE_NULL) {
            *out = NAN;
            return true;
        }
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
        double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
        *out = static_cast<float>(v);
        return true;
    }
    if (kind == static_cast<int>(ValueKind::Text)) {
        if (type != SQLITE_TEXT) return false;
        const unsigned char* text = sqlite3_column_text(row, 2);
        *out = std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(row, 2));
        return true;
    }
    return false;
}
}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path));
    OpenResult result = store->Connect();
    if (result.failure == Failure::None) return store;
    store->Disconnect();
    if (result.failure == Failure::Unavailable) {
        Log::Error("cannot open saved progress ", path, " (", result.reason,
                   "); progress made now is not saved");
        return nullptr;
    }

    std::string why;
    std::optional<std::string> aside = MoveDamagedFileAside(path, &why);
    if (!aside) {
        Log::Error("saved progress ", path, " is damaged (", result.reason,
                   ") and cannot be moved aside (", why, "); progress made now is not saved");
        return nullptr;
    }
    Log::Error("saved progress ", path, " is damaged (", result.reason, "); moved it to ", *aside,
               " and starting from defaults");

    store.reset(new SqliteKeyValueStore(path));
    result = store->Connect();
    if (result.failure == Failure::None) return store;
    store->Disconnect();
    Log::Error("cannot create fresh saved progress ", path, " (", result.reason,
               "); progress made now is not saved");
    return nullptr;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Failed(int rc, const char* doing) const {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return {MeansDamaged(rc) ? Failure::Damaged : Failure::Unavailable,
            std::string(doing) + ": " + message};
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Disconnect();
}

void SqliteKeyValueStore::Disconnect() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Connect() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Failed(rc, "open");
    if (sqlite3_db_readonly(db_, "main") == 1)
        return {Failure::Unavailable, "the file is read-only"};
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Look before touching: nothing is written to a file until it is known to be ours.
    bool fresh = false;
    OpenResult schema = CheckSchema(&fresh);
    if (schema.failure != Failure::None) return schema;

    {
        Statement journal(db_, "PRAGMA journal_mode=WAL");
        rc = journal.PrepareResult();
        if (rc == SQLITE_OK) rc = sqlite3_step(journal.get());
        if (rc != SQLITE_ROW) return Failed(rc, "journal mode");
        if (!SameName(journal.Text(0), "wal"))
            Log::Warn("saved progress ", path_, " keeps journal mode ", journal.Text(0));
    }
    // In WAL mode a commit is in the operating system's hands once it returns, so a killed or
    // crashed game keeps every write; only a power cut can drop the last few. Waiting for the
    // disk on every commit (FULL) would cost milliseconds per saved coin.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(rc, "synchronous mode");
    if (fresh) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failed(rc, "create table");
        OpenResult columns = CheckColumns();
        if (columns.failure != Failure::None) return columns;
    }

    OpenResult rows = LoadRows();
    if (rows.failure != Failure::None) return rows;

    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Failed(rc, "prepare write");
    return {};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::CheckSchema(bool* fresh) {
    std::vector<std::string> others;
    bool hasPrefs = false;
    {
        // Names starting with sqlite_ are SQLite's own (the key index among them).
        Statement objects(db_,
                          "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\'");
        int rc = objects.PrepareResult();
        if (rc != SQLITE_OK) return Failed(rc, "read tables");
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            if (objects.Text(0) == "table" && SameName(objects.Text(1), "prefs"))
                hasPrefs = true;
            else
                others.push_back(objects.Text(0) + " " + objects.Text(1));
        }
        if (rc != SQLITE_DONE) return Failed(rc, "read tables");
    }
    if (!others.empty()) return {Failure::Damaged, "it holds " + others.front()};
    *fresh = !hasPrefs;
    if (*fresh) return {};
    OpenResult columns = CheckColumns();
    if (columns.failure != Failure::None) return columns;

    Statement check(db_, "PRAGMA quick_check");
    int rc = check.PrepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Failed(rc, "check");
    if (check.Text(0) != "ok") return {Failure::Damaged, "check: " + OneLine(check.Text(0))};
    return {};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::CheckColumns() {
    // Column names, types and constraints, in order.
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    Statement info(db_, "PRAGMA table_info(prefs)");
    int rc = info.PrepareResult();
    if (rc != SQLITE_OK) return Failed(rc, "read columns");
    size_t count = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count >= std::size(kColumns)) return {Failure::Damaged, "prefs has extra columns"};
        const Column& want = kColumns[count++];
        if (!SameName(info.Text(1), want.name) || !SameName(info.Text(2), want.type) ||
            sqlite3_column_int(info.get(), 3) != want.notNull ||
            (sqlite3_column_int(info.get(), 5) != 0) != (want.primaryKey != 0))
            return {Failure::Damaged, "prefs column " + info.Text(1) + " is not as expected"};
    }
    if (rc != SQLITE_DONE) return Failed(rc, "read columns");
    if (count != std::size(kColumns)) return {Failure::Damaged, "prefs lacks columns"};
    return {};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::LoadRows() {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    int rc = rows.PrepareResult();
    int unreadable = 0;
    std::string firstUnreadable;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            StoredValue value;
            if (DecodeValue(rows.get(), &value)) {
                mirror_.Write(rows.Text(0), value);
            } else if (unreadable++ == 0) {
                firstUnreadable = rows.Text(0);
            }
        }
    }
    if (rc != SQLITE_DONE) return Failed(rc, "read values");
    // The rest of the progress is fine; those keys read as defaults until the game writes them.
    if (unreadable > 0)
        Log::Error("saved progress ", path_, " has ", unreadable,
                   " value(s) of unknown kind, read as defaults (first: \"", firstUnreadable,
                   "\")");
    return {};
}

std::optional<StoredValue> SqliteKeyValueStore::Read(const std::string& key) const {
    return mirror_.Read(key);
}

void SqliteKeyValueStore::Write(const std::string& key, const StoredValue& value) {
    int rc = sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(KindOf(value)));
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
    }
    // Autocommit: the step is the whole transaction, on disk when it returns.
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);

    // The session goes on with the new value either way, so the game never contradicts itself.
    mirror_.Write(key, value);
    if (rc == SQLITE_DONE) {
        if (writesFailing_) Log::Info("saving progress to ", path_, " works again");
        writesFailing_ = false;
        return;
    }
    // One line per failing stretch, not one per coin.
    if (!writesFailing_)
        Log::Error("cannot save \"", key, "\" to ", path_, " (", error,
                   "); it is kept for this session only");
    writesFailing_ = true;
}

}  // namespace kelvo
