#pragma once
// The networked realtime database: each node is one Redis string of JSON under its path. A
// transaction watches the key, reads it, and writes in MULTI/EXEC, which fails when another
// player wrote meanwhile; then the update runs again after a short random pause, up to a bound.
// The game's Redis user may only run those commands on the two board keys (scripts/leaderboard-acl).
#include <atomic>
#include <mutex>
#include <string>

#include "platform/database/RealtimeDatabase.h"

struct redisContext;

namespace kelvo {

class RedisRealtimeDatabase : public RealtimeDatabase {
public:
    /// Retries of a transaction that keeps losing to other writers before it is a fault.
    static constexpr int kMaxAttempts = 40;

    explicit RedisRealtimeDatabase(DatabaseAddress address);
    ~RedisRealtimeDatabase() override;
    RedisRealtimeDatabase(const RedisRealtimeDatabase&) = delete;
    RedisRealtimeDatabase& operator=(const RedisRealtimeDatabase&) = delete;

    TransactionOutcome RunTransaction(const std::string& path,
                                      const TransactionUpdate& update) override;
    bool IsAnswering() const override { return answering_.load(); }
    void KeepAlive() override;
    std::string Describe() const override;

private:
    /// Connects (and logs in) when not connected; false with `error` on failure.
    bool EnsureConnected(std::string* error);
    void Drop();

    DatabaseAddress address_;
    redisContext* ctx_ = nullptr;
    std::atomic<bool> answering_{false};
    std::mutex mutex_;
    /// The last connect failure, so a server that stays down is logged once, not every retry.
    std::string lastConnectError_;
};

}  // namespace kelvo
