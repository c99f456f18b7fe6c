#pragma once
// Timed behaviour as C++20 coroutines. A routine is owned by an object (usually a component);
// stopping the owner's routines or destroying the owner cancels them, and a cancelled routine
// never resumes.
//
//   Routine Blink() {
//       while (true) { co_await Wait(0.5f); Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// A routine may co_await another routine; the caller resumes when the inner one ends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Handle.h"

namespace kelvo {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineTask* task = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    CoHandle Release() {
        CoHandle h = h_;
        h_ = {};
        return h;
    }

private:
    CoHandle h_;
};

/// Identifies one started routine; 0 names none.
using RoutineId = uint64_t;

/// Resumes after `seconds` of game time (frozen while timeScale is 0).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after LateUpdate and drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase in which `predicate` holds (checked from the next frame).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

struct RoutineTask {
    enum class Kind { GameTime, RealTime, NextFrame, EndOfFrame, Until };
    RoutineId id = 0;
    HandleId owner;
    Routine::CoHandle root;
    std::coroutine_handle<> leaf;
    Kind kind = Kind::NextFrame;
    double wakeAt = 0;
    std::function<bool()> until;
    int suspendFrame = 0;
    bool cancelled = false;
    bool running = false;
    // A wait that overshoots hands its leftover to the next wait of the same routine.
    double gameCursor = 0, realCursor = 0;
    bool gameCursorValid = false, realCursorValid = false;
};

/// Holds every pending routine and resumes them in the frame loop's routine phases.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(HandleId owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(HandleId owner);
    /// Resumes routines waiting on time, next frame or a predicate.
    void ResumeDue();
    /// Resumes routines waiting for the end of this frame.
    void ResumeEndOfFrame();
    bool IsRunning(RoutineId id) const;
    size_t PendingCount() const;
    size_t PendingCount(HandleId owner) const;
    void Clear();

    static RoutineTask* Current();

private:
    void Resume(RoutineTask& task);
    void Compact();
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace kelvo
