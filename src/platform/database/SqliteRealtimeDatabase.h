#pragma once
// The embedded realtime database: one SQLite file of JSON nodes by path,
// nodes(path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL). Each transaction holds the write
// lock from its read to its write (BEGIN IMMEDIATE), so two copies of the game on one file take
// turns instead of losing each other's entries.
#include <mutex>
#include <string>

#include "platform/database/RealtimeDatabase.h"

struct sqlite3;

namespace kelvo {

class SqliteRealtimeDatabase : public RealtimeDatabase {
public:
    /// Opens (or creates) `path`; a file that is not this database is moved aside and a fresh one
    /// started, like the save.
    explicit SqliteRealtimeDatabase(std::string path);
    ~SqliteRealtimeDatabase() override;
    SqliteRealtimeDatabase(const SqliteRealtimeDatabase&) = delete;
    SqliteRealtimeDatabase& operator=(const SqliteRealtimeDatabase&) = delete;

    TransactionOutcome RunTransaction(const std::string& path,
                                      const TransactionUpdate& update) override;
    bool IsAnswering() const override { return db_ != nullptr; }
    std::string Describe() const override { return "embedded leaderboard " + path_; }

private:
    bool Open();
    std::string path_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace kelvo
