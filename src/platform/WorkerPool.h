#pragma once
// Background threads for slow work (web requests, the leaderboard database, slow file writes).
// A frame never waits on them: what a job hands back runs on the main thread between frames,
// when the engine drains the completions at the start of each frame.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvo {

class WorkerPool {
public:
    /// The pool of this run. It is never destroyed, so a job still blocked at quit (a name
    /// lookup that hangs) cannot outlive what it runs on.
    static WorkerPool& Get();

    /// Runs `work` on a background thread, then `done` (if any) on the main thread between
    /// frames. A blocked job never holds the others back: the pool grows up to `maxThreads`.
    void Run(std::function<void()> work, std::function<void()> done = {});
    /// Queues `fn` to run on the main thread at the next drain. Safe from any thread.
    void PostToMain(std::function<void()> fn);
    /// Runs the main-thread completions queued so far; returns how many ran. The engine calls it
    /// at the start of every frame; tests call it to deliver results.
    int DrainCompletions();
    /// Waits at most `seconds` for every job in flight to finish (quitting); true when none is left.
    bool WaitIdle(double seconds);
    /// Jobs queued or running.
    size_t Busy() const;
    /// Drops completions not yet delivered (engine reset between tests).
    void DropCompletions();

    static constexpr size_t maxThreads = 16;

private:
    WorkerPool() = default;
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::function<void()>> completions_;
    size_t threads_ = 0;
    size_t waiting_ = 0;
    size_t running_ = 0;
};

}  // namespace kelvo
