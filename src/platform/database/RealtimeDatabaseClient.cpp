#include "platform/database/RealtimeDatabaseClient.h"

#include <chrono>

#include "platform/Log.h"

namespace kelvo {

namespace {
// Quitting never hangs on a slow server for longer than this.
constexpr double kQuitWaitSeconds = 2.0;
}  // namespace

RealtimeDatabaseClient::RealtimeDatabaseClient(std::unique_ptr<RealtimeDatabase> database,
                                               PostToMain post)
    : shared_(std::make_shared<Shared>()) {
    describe_ = database->Describe();
    shared_->database = std::move(database);
    shared_->post = std::move(post);
    thread_ = std::thread(Loop, shared_);
}

RealtimeDatabaseClient::~RealtimeDatabaseClient() {
    if (!WaitIdle(kQuitWaitSeconds))
        Log::Warn(describe_, ": quitting with a score still being sent");
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
        shared_->jobs.clear();
        shared_->post = nullptr;  // nothing reaches a main thread that has moved on
    }
    shared_->wake.notify_all();
    // An idle thread leaves at once and is joined, so nothing of it runs on into the program's
    // exit. A transaction stuck on a dead server finishes on its own; that thread is let go and
    // keeps the database alive through the shared state until then.
    bool finished;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        finished = shared_->idle.wait_for(lock, std::chrono::duration<double>(kQuitWaitSeconds),
                                          [&] { return shared_->finished; });
    }
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

void RealtimeDatabaseClient::RunTransaction(const std::string& path, TransactionUpdate update,
                                            Done done) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back({path, std::move(update), std::move(done)});
    }
    shared_->wake.notify_one();
}

bool RealtimeDatabaseClient::IsAnswering() const {
    return shared_->database->IsAnswering();
}

bool RealtimeDatabaseClient::WaitIdle(double seconds) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    return shared_->idle.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return shared_->jobs.empty() && !shared_->busy;
    });
}

void RealtimeDatabaseClient::Loop(std::shared_ptr<Shared> shared) {
    shared->database->KeepAlive();
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        bool woke = shared->wake.wait_for(lock, std::chrono::duration<double>(kKeepAliveSeconds),
                                          [&] { return shared->stopping || !shared->jobs.empty(); });
        if (shared->stopping) {
            shared->finished = true;
            shared->idle.notify_all();
            return;
        }
        if (!woke) {
            lock.unlock();
            shared->database->KeepAlive();
            lock.lock();
            continue;
        }
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        shared->busy = true;
        lock.unlock();
        TransactionOutcome outcome = shared->database->RunTransaction(job.path, job.update);
        lock.lock();
        if (job.done && shared->post) {
            shared->post([done = std::move(job.done), outcome = std::move(outcome)] {
                done(outcome);
            });
        }
        shared->busy = false;
        if (shared->jobs.empty()) shared->idle.notify_all();
    }
}

}  // namespace kelvo
