#pragma once
// Runs a realtime database's transactions on a thread of its own, one after another in the order
// they were asked for, and hands each outcome to the main thread. No frame ever waits on it.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/database/RealtimeDatabase.h"

namespace kelvo {

class RealtimeDatabaseClient {
public:
    using Done = std::function<void(const TransactionOutcome&)>;
    /// Hands a step to the main thread (the game's worker pool, or a test's queue).
    using PostToMain = std::function<void(std::function<void()>)>;

    RealtimeDatabaseClient(std::unique_ptr<RealtimeDatabase> database, PostToMain post);
    /// Waits a bounded time for work in flight (see WaitIdle), then lets the thread go.
    ~RealtimeDatabaseClient();
    RealtimeDatabaseClient(const RealtimeDatabaseClient&) = delete;
    RealtimeDatabaseClient& operator=(const RealtimeDatabaseClient&) = delete;

    /// Queues a transaction; `update` runs on the database thread (maybe more than once),
    /// `done` on the main thread.
    void RunTransaction(const std::string& path, TransactionUpdate update, Done done);
    /// Whether the database answers: always for the embedded file, for a server while connected.
    bool IsAnswering() const;
    /// Waits up to `seconds` for every queued transaction to finish; true when none is left.
    bool WaitIdle(double seconds);
    std::string Describe() const { return describe_; }

    /// How often an idle client checks a lost server again.
    static constexpr double kKeepAliveSeconds = 3.0;

private:
    struct Job {
        std::string path;
        TransactionUpdate update;
        Done done;
    };
    struct Shared {
        std::unique_ptr<RealtimeDatabase> database;
        PostToMain post;
        std::mutex mutex;
        std::condition_variable wake, idle;
        std::deque<Job> jobs;
        bool busy = false;
        bool stopping = false;
        bool finished = false;  // the thread has left its loop and touches nothing more
    };
    static void Loop(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::string describe_;
    std::thread thread_;
};

}  // namespace kelvo
