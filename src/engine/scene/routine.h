#pragma once

#include "engine/base/names.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Reelplot::Engine {

class Component;

namespace Detail {
struct RoutineTask;
}

/// A routine: a coroutine that a component runs over several frames. Write `Routine Name(Parameters) { ...
/// co_await WaitSeconds(1); ... }`, taking parameters by value, and start it with `StartRoutine(Name(...))`.
/// `co_await Other(...)` runs another routine inside this one, costing no frame. A routine that is never started
/// never runs.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoroutineHandle finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine();

    // Awaiting a routine runs it nested, at once.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
    void await_resume();

private:
    friend class RoutineScheduler;
    explicit Routine(CoroutineHandle handle) : handle(handle) {}

    CoroutineHandle handle;
};

/// Tells whether a started routine still runs. Empty when the routine could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const { return status == other.status; }

    // Awaiting a handle waits until that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::CoroutineHandle waiting);
    void await_resume() const noexcept {}

    /// Shared by the handle and the scheduler.
    struct Status {
        bool running = true;
        std::uint64_t id = 0;
    };

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<Status> status) : status(std::move(status)) {}

    std::shared_ptr<Status> status;
};

/// What a routine can wait for. Each is used as `co_await WaitSeconds(0.5f)`.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    /// For `NextFrame`: how many frames on.
    int frames = 1;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle waiting);
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine step.
RoutineWait NextFrame();
/// Resumes in the routine step `frames` frames on (at least the next).
RoutineWait WaitFrames(int frames);
/// Resumes once this much game time has passed (scaled; stands still at time scale 0).
RoutineWait WaitSeconds(float seconds);
/// Resumes once this much real time has passed, whatever the time scale.
RoutineWait WaitRealSeconds(float seconds);
/// Resumes after this frame has been drawn.
RoutineWait EndOfFrame();
/// Resumes in the first routine step where `condition` holds, tested once a frame (not at once). A condition that
/// throws ends its routine, logged. GCC 12 destroys a lambda written inside a `co_await` expression twice, which
/// breaks any capture with a destructor (a handle, a string); name such a wait first:
/// `RoutineWait opened = WaitUntil([door] { return door->IsOpen(); }); co_await opened;`.
RoutineWait WaitUntil(std::function<bool()> condition);
RoutineWait WaitWhile(std::function<bool()> condition);

/// Runs the routines of the frame loop. The game reaches it through its components.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAllOf(const Component& owner);

    /// The frame loop's routine step, and its end-of-frame step.
    static void ResumeDue();
    static void ResumeEndOfFrame();
    /// Routines alive now, for the driver's live figures.
    static int Count();
    /// Ends every routine at once, as a run ends.
    static void Clear();
};

}  // namespace Reelplot::Engine
