#pragma once
// A realtime database of JSON nodes by path, as the leaderboard keeps its boards: a transaction
// reads a node, hands its value to an update function and writes what that returns, unless the
// node changed meanwhile, in which case the update runs again on the fresh value. Two backends:
// an embedded SQLite file (the default) and a Redis server shared by many players.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kelvo {

/// A node's value. Objects keep their keys in the order they were written, so a board reads back
/// exactly as it was stored.
using NodeValue = nlohmann::ordered_json;

/// What an update function decides about a node.
struct TransactionDecision {
    /// Write `value` (true) or leave the node as it is (false, an abort).
    bool commit = false;
    NodeValue value;

    static TransactionDecision Commit(NodeValue v) { return {true, std::move(v)}; }
    static TransactionDecision Abort(NodeValue seen) { return {false, std::move(seen)}; }
};

/// How a transaction ended.
struct TransactionOutcome {
    /// The database could not be read or written, or gave up after too many retries.
    bool fault = false;
    /// The update's last decision (meaningless on a fault).
    bool committed = false;
    /// The value written, or the one the update saw when it aborted.
    NodeValue value;
    /// What went wrong, for the log; never holds a password.
    std::string error;
};

/// The update function: gets the node's current value (null when it does not exist) and decides.
/// It may run several times per transaction and must not block.
using TransactionUpdate = std::function<TransactionDecision(const NodeValue& current)>;

/// One connection to a realtime database. Its calls block; the client below runs them on its own
/// thread.
class RealtimeDatabase {
public:
    virtual ~RealtimeDatabase() = default;
    /// Runs one transaction on the node at `path`.
    virtual TransactionOutcome RunTransaction(const std::string& path,
                                              const TransactionUpdate& update) = 0;
    /// Whether the database answered last time it was asked.
    virtual bool IsAnswering() const = 0;
    /// Called while idle: a networked backend reconnects when it lost its server.
    virtual void KeepAlive() {}
    /// A line naming the database for the log (no password).
    virtual std::string Describe() const = 0;
};

/// A new child key as realtime databases make them: 20 characters of "-0-9A-Z_a-z" in ASCII
/// order, 8 for the milliseconds since the epoch and 12 drawn from the system's random source,
/// so keys made later sort later.
std::string NewChildKey();
/// The same key for a given time and 72 random bits (tests).
std::string ChildKeyFor(long long millis, const unsigned char random12[12]);

/// Where the boards are kept, from the --leaderboard value.
struct DatabaseAddress {
    /// Empty for the embedded file.
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    bool IsRedis() const { return !host.empty(); }
};

/// Reads "" (embedded) or "redis://[USER:PASSWORD@]HOST:PORT"; false with `error` filled in for
/// anything else.
bool ParseDatabaseAddress(const std::string& text, DatabaseAddress* out, std::string* error);

/// Opens the backend the address names; the embedded file lives in `dataDir`. Never fails: a
/// Redis server that does not answer yet is retried while idle, and an embedded file that cannot
/// be opened leaves a backend that reports itself not answering.
std::unique_ptr<RealtimeDatabase> OpenRealtimeDatabase(const DatabaseAddress& address,
                                                       const std::string& dataDir);

}  // namespace kelvo
