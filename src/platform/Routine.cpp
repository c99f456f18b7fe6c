/*
 * Runs coroutines step by step from the frame loop. Start takes over a coroutine frame and runs it
 * to its first wait; each awaiter records on the current task what it waits for, and ResumeDue or
 * ResumeEndOfFrame later continues the task through Resume. Awaited routines form a chain: root is
 * the outermost frame, leaf the one to resume. Cancelling only marks a task, and Compact frees it
 * once no scheduler pass or step is on the stack.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace kelvo {
namespace {
RoutineTask* gCurrent = nullptr;

RoutineTask& CurrentTask() {
    KELVO_ASSERT(gCurrent != nullptr, "a routine awaited outside the scheduler");
    return *gCurrent;
}

// The frame stamp lets ResumeDue skip a wait made in the current frame, so even Wait(0) lasts
// until the next one.
void Suspend(RoutineTask& t, RoutineTask::Kind kind) {
    t.kind = kind;
    t.suspendFrame = Time::frameCount;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The caller becomes the leaf before control passes to it, because its next wait must
        // resume it and not the finished inner frame.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // A root has no caller, so control returns to Resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw; it is stopped");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Starts the inner routine at once, within the same task. The returned handle is resumed directly,
// without a trip through the scheduler.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    RoutineTask& t = CurrentTask();
    h_.promise().continuation = parent;
    h_.promise().task = &t;
    t.leaf = h_;
    return h_;
}

void Wait::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineTask& t = CurrentTask();
    // Counts from the moment the last wait was due, not from when it was noticed. Due at 1.0 but
    // resumed at 1.02, a following Wait(0.5) wakes at 1.5 instead of 1.52, so loops do not drift.
    double base = t.gameCursorValid ? t.gameCursor : Time::time;
    t.wakeAt = base + double(seconds);
    Suspend(t, RoutineTask::Kind::GameTime);
}

void WaitRealtime::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineTask& t = CurrentTask();
    double base = t.realCursorValid ? t.realCursor : Time::realtimeSinceStartup;
    t.wakeAt = base + double(seconds);
    Suspend(t, RoutineTask::Kind::RealTime);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    Suspend(CurrentTask(), RoutineTask::Kind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    Suspend(CurrentTask(), RoutineTask::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<>) noexcept {
    RoutineTask& t = CurrentTask();
    t.until = std::move(predicate);
    Suspend(t, RoutineTask::Kind::Until);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineTask* RoutineScheduler::Current() { return gCurrent; }

RoutineId RoutineScheduler::Start(HandleId owner, Routine routine) {
    // From here the task owns the frame, and Compact or Clear destroys it.
    auto h = routine.Release();
    if (!h) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = h;
    task->leaf = h;
    h.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    // Read before Compact, which may free a task that has already finished.
    RoutineId id = raw->id;
    // Like common engines, the routine runs up to its first wait at once.
    Resume(*raw);
    if (depth_ == 0) Compact();
    return id;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    if (t.cancelled || t.root.done()) return;
    // Saved because a routine can start another one while it runs; the outer task must be current
    // again afterwards.
    RoutineTask* saved = gCurrent;
    gCurrent = &t;
    t.running = true;
    ++depth_;
    bool fromGame = t.kind == RoutineTask::Kind::GameTime;
    bool fromReal = t.kind == RoutineTask::Kind::RealTime;
    double woke = t.wakeAt;
    // A cursor carries over only between waits on the same clock. After any other kind of wait,
    // the next one counts from the current time.
    t.gameCursorValid = fromGame && t.suspendFrame >= 0 && woke > 0;
    t.realCursorValid = fromReal && woke > 0;
    if (t.gameCursorValid) t.gameCursor = woke;
    if (t.realCursorValid) t.realCursor = woke;
    // Reset before resuming, since the awaiter reached in this step writes the new kind and wake
    // time.
    t.kind = RoutineTask::Kind::NextFrame;
    t.wakeAt = 0;
    t.leaf.resume();
    --depth_;
    t.running = false;
    gCurrent = saved;
}

void RoutineScheduler::ResumeDue() {
    ++depth_;
    // Routines started during this phase are appended; they already ran to their first wait.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // The reference survives growth of the vector because tasks are held by pointer, and the
        // raised depth keeps them from being removed.
        RoutineTask& t = *tasks_[i];
        if (t.cancelled || t.root.done() || t.running) continue;
        if (!ObjectRegistry::Lookup(t.owner)) {
            t.cancelled = true;
            continue;
        }
        if (t.suspendFrame >= Time::frameCount) continue;
        bool due = false;
        switch (t.kind) {
            // The small tolerance absorbs rounding in summed times, which could otherwise delay a
            // wake by a frame.
            case RoutineTask::Kind::GameTime: due = Time::time + 1e-6 >= t.wakeAt; break;
            case RoutineTask::Kind::RealTime: due = Time::realtimeSinceStartup + 1e-6 >= t.wakeAt; break;
            case RoutineTask::Kind::NextFrame: due = true; break;
            case RoutineTask::Kind::EndOfFrame: due = false; break;
            case RoutineTask::Kind::Until: due = !t.until || t.until(); break;
        }
        if (due) {
            // Cleared before resuming; doing it afterwards would erase a predicate set by a new
            // WaitUntil.
            t.until = nullptr;
            Resume(t);
        }
    }
    --depth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++depth_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        // No frame stamp check here: a wait made earlier in this frame has to end in this same
        // frame.
        if (t.cancelled || t.root.done() || t.running || t.kind != RoutineTask::Kind::EndOfFrame) continue;
        if (!ObjectRegistry::Lookup(t.owner)) {
            t.cancelled = true;
            continue;
        }
        Resume(t);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->cancelled = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(HandleId owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->cancelled = true;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id) return !t->cancelled && !t->root.done();
    return false;
}

size_t RoutineScheduler::PendingCount() const {
    size_t n = 0;
    for (auto& t : tasks_) n += !t->cancelled && !t->root.done();
    return n;
}

size_t RoutineScheduler::PendingCount(HandleId owner) const {
    size_t n = 0;
    for (auto& t : tasks_) n += t->owner == owner && !t->cancelled && !t->root.done();
    return n;
}

void RoutineScheduler::Compact() {
    // Frames are destroyed only when no routine is running, so a routine that stops its own
    // owner finishes its current step and is then dropped without resuming again.
    auto dead = [](const std::unique_ptr<RoutineTask>& t) { return !t->running && (t->cancelled || t->root.done()); };
    // Dead tasks leave the list before their frames are destroyed, as destructors of a routine's
    // locals may call back into the scheduler. The stable partition keeps the remaining tasks in
    // start order.
    std::vector<std::unique_ptr<RoutineTask>> doomed;
    auto it = std::stable_partition(tasks_.begin(), tasks_.end(), [&](auto& t) { return !dead(t); });
    for (auto j = it; j != tasks_.end(); ++j) doomed.push_back(std::move(*j));
    tasks_.erase(it, tasks_.end());
    for (auto& t : doomed) t->root.destroy();
}

// Destroys frames whether finished or not, so no routine may be running when this is called.
void RoutineScheduler::Clear() {
    auto all = std::move(tasks_);
    tasks_.clear();
    for (auto& t : all)
        if (t->root) t->root.destroy();
}

}  // namespace kelvo
