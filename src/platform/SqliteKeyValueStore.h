#pragma once
// The saved progress on disk: one SQLite file holding the table
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)
// with kind 0 integer, 1 float, 2 text. Reads come from a copy in memory loaded at open; every
// write reaches the file before it returns.
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kelvo {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// Opens or creates the store at `path`. A file that is not this store (not SQLite, other
    /// tables, corrupt) is moved aside with one error line and a fresh file is made. Returns
    /// nullptr, after an error line, when no file store can be had (the caller keeps memory).
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<StoredValue> Read(const std::string& key) const override;
    /// Commits to the file (tens of microseconds); a failing disk logs an error and the value is
    /// kept for this session only.
    void Write(const std::string& key, const StoredValue& value) override;

    const std::string& Path() const { return path_; }

private:
    enum class Failure { None, Damaged, Unavailable };
    struct OpenResult {
        Failure failure = Failure::None;
        std::string reason;
    };

    explicit SqliteKeyValueStore(std::string path) : path_(std::move(path)) {}
    OpenResult Connect();
    OpenResult CheckSchema(bool* fresh);
    OpenResult CheckColumns();
    OpenResult Failed(int sqliteResult, const char* doing) const;
    OpenResult LoadRows();
    void Disconnect();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryKeyValueStore mirror_;
    bool writesFailing_ = false;
};

}  // namespace kelvo
