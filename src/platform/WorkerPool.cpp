#include "platform/WorkerPool.h"

#include <chrono>

#include "platform/Log.h"

namespace kelvo {

WorkerPool& WorkerPool::Get() {
    // Deliberately leaked: detached workers may still be inside a blocking call at exit.
    static WorkerPool* pool = new WorkerPool();
    return *pool;
}

void WorkerPool::Run(std::function<void()> work, std::function<void()> done) {
    std::function<void()> job = [this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        if (done) PostToMain(std::move(done));
    };
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A woken thread counts as waiting until it takes its job, so compare idle threads with
    // queued jobs: a job queued behind one that will block must still get a thread of its own.
    if (waiting_ >= jobs_.size()) {
        wake_.notify_one();
        return;
    }
    wake_.notify_one();
    if (threads_ < maxThreads) {
        ++threads_;
        std::thread([this] { WorkerLoop(); }).detach();
    }
}

void WorkerPool::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        --waiting_;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("a background job failed: ", e.what());
        } catch (...) {
            Log::Error("a background job failed");
        }
        lock.lock();
        --running_;
        if (running_ == 0 && jobs_.empty()) idle_.notify_all();
    }
}

void WorkerPool::PostToMain(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    completions_.push_back(std::move(fn));
}

int WorkerPool::DrainCompletions() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        if (completions_.empty()) return 0;
        ready.swap(completions_);
    }
    for (auto& fn : ready) fn();
    return int(ready.size());
}

bool WorkerPool::WaitIdle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return running_ == 0 && jobs_.empty(); });
}

size_t WorkerPool::Busy() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void WorkerPool::DropCompletions() {
    std::lock_guard lock(mutex_);
    completions_.clear();
}

}  // namespace kelvo
