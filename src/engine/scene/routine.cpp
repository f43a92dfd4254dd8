/*
 * Runs coroutines over several frames as tasks in one list. Start takes over a routine's frame,
 * wraps it in a task and resumes it up to its first wait; the wait's await_suspend records in the
 * task what it waits for and which frame of the chain to resume. ResumeDue and ResumeEndOfFrame
 * walk the list, resume what is due and let RemoveEnded destroy the frames of tasks that are over.
 * The status is shared with the handles, so they stay readable after the task has gone.
 */
#include "engine/scene/routine.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/base/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Reelplot::Engine {

namespace Detail {

// One started routine together with those nested in it. The list holds it by unique_ptr, so its
// address stays valid while the list grows.
struct RoutineTask {
    // Tested before `owner` is dereferenced, since the component can go while the routine waits.
    Lifeline ownerLife;
    const Component* owner = nullptr;
    Routine::CoroutineHandle root;
    /// The innermost frame of the chain, which is the one waiting.
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    double resumeAt = 0;
    std::int64_t frameAtSuspend = 0;
    std::int64_t endOfFrameStepAtSuspend = 0;
    std::shared_ptr<RoutineHandle::Status> status;
    bool executing = false;
    bool finished = false;
    bool stopped = false;

    // An owner that dies ends the routine without setting a flag, so both resume loops test this
    // first.
    bool IsOver() const { return finished || stopped || !ownerLife.IsAlive(); }
};

}  // namespace Detail

namespace {

using Detail::RoutineTask;

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::uint64_t nextId = 1;
    std::int64_t endOfFrameStep = 0;
    // Set while Clear destroys frames, so that destructors running then cannot start routines.
    bool endingRun = false;
};

SchedulerState& State() {
    return RunState<SchedulerState>();
}

// The flag keeps the task from being resumed again or destroyed while its code is on the stack,
// for instance when the routine stops itself.
void Resume(RoutineTask& task) {
    task.executing = true;
    task.leaf.resume();
    task.executing = false;
}

std::string OwnerName(const RoutineTask& task) {
    return task.ownerLife.IsAlive() ? TypeName(typeid(*task.owner)) : "?";
}

/// Tests a routine's condition. One that throws (through a null handle, most often) ends its routine, not the frame.
bool ConditionHolds(RoutineTask& task) {
    try {
        return task.wait.condition();
    } catch (const std::exception& error) {
        WriteLog(LogKind::Exception, fmt::format("wait condition of a routine of {} ended by an exception: {}",
                                                 OwnerName(task), error.what()));
    } catch (...) {
        WriteLog(LogKind::Exception,
                 fmt::format("wait condition of a routine of {} ended by an unknown exception", OwnerName(task)));
    }
    task.stopped = true;
    task.status->running = false;
    return false;
}

bool IsDue(RoutineTask& task) {
    const FrameTime& time = Time();
    // No wait tested here ends in the frame it began in, so even WaitSeconds(0) takes one frame.
    if (time.frameCount <= task.frameAtSuspend)
        return false;
    switch (task.wait.kind) {
    // WaitFrames(3) begun in frame 10 is due in frame 13.
    case RoutineWait::Kind::NextFrame: return time.frameCount >= task.frameAtSuspend + task.wait.frames;
    case RoutineWait::Kind::GameSeconds: return time.time >= task.resumeAt;
    case RoutineWait::Kind::RealSeconds: return RealtimeSinceStartup() >= task.resumeAt;
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::Condition: return ConditionHolds(task);
    }
    return false;
}

/// Destroys the frames of routines that have ended. Destroying a frame runs its locals' destructors, which may start
/// or stop routines, so the dead are taken out of the list first.
void RemoveEnded() {
    auto& tasks = State().tasks;
    std::vector<std::unique_ptr<RoutineTask>> ended;
    std::erase_if(tasks, [&ended](std::unique_ptr<RoutineTask>& task) {
        // A running coroutine must not be destroyed; it stays listed until a later pass finds it
        // suspended.
        if (task->executing || !task->IsOver())
            return false;
        ended.push_back(std::move(task));
        return true;
    });
    for (auto& task : ended) {
        // For a routine whose owner died, this is where its handles learn of the end.
        task->status->running = false;
        // Destroying the root also destroys the Routine objects held in its frame, and with them
        // the frames of nested routines.
        if (task->root)
            task->root.destroy();
    }
}

RoutineTask* TaskOf(const RoutineHandle::Status& status) {
    for (auto& task : State().tasks)
        if (task->status->id == status.id)
            return task.get();
    return nullptr;
}

}  // namespace

// A nested routine hands control straight to the one awaiting it, within the same Resume call. An
// outermost one marks its task finished and returns to Resume; its frame stays suspended at its
// end until RemoveEnded destroys it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation)
        return promise.continuation;
    if (promise.task) {
        promise.task->finished = true;
        promise.task->status->running = false;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (continuation) {
        exception = std::current_exception();  // The awaiting routine rethrows it.
        return;
    }
    const std::string owner = task ? OwnerName(*task) : "?";
    try {
        throw;
    } catch (const std::exception& error) {
        WriteLog(LogKind::Exception, fmt::format("routine of {} ended by an exception: {}", owner, error.what()));
    } catch (...) {
        WriteLog(LogKind::Exception, fmt::format("routine of {} ended by an unknown exception", owner));
    }
}

// A started routine has no handle left here, because Start takes it; one that was never started,
// or is nested in another, frees its own frame.
Routine::~Routine() {
    if (handle)
        handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(CoroutineHandle parent) noexcept {
    // The child shares its parent's task, so a wait inside it puts its own frame in the task's
    // `leaf`.
    handle.promise().task = parent.promise().task;
    handle.promise().continuation = parent;
    return handle;
}

void Routine::await_resume() {
    if (handle && handle.promise().exception)
        std::rethrow_exception(handle.promise().exception);
}

bool RoutineHandle::IsRunning() const {
    return status && status->running;
}

// Polls the status as a condition in ResumeDue. The lambda holds its own share of the status,
// which stays readable after the awaited task is destroyed.
void RoutineHandle::await_suspend(Routine::CoroutineHandle waiting) {
    RoutineWait wait = WaitUntil([status = status] { return !status->running; });
    wait.await_suspend(waiting);
}

void RoutineWait::await_suspend(Routine::CoroutineHandle waiting) {
    RoutineTask* task = waiting.promise().task;
    task->leaf = waiting;
    task->frameAtSuspend = Time().frameCount;
    task->endOfFrameStepAtSuspend = State().endOfFrameStep;
    if (kind == Kind::GameSeconds)
        task->resumeAt = Time().time + seconds;
    else if (kind == Kind::RealSeconds)
        task->resumeAt = RealtimeSinceStartup() + seconds;
    task->wait = std::move(*this);
}

RoutineWait NextFrame() {
    return {RoutineWait::Kind::NextFrame};
}

RoutineWait WaitFrames(int frames) {
    RoutineWait wait = NextFrame();
    wait.frames = std::max(1, frames);
    return wait;
}

RoutineWait WaitSeconds(float seconds) {
    return {RoutineWait::Kind::GameSeconds, seconds};
}

RoutineWait WaitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds};
}

RoutineWait EndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame};
}

RoutineWait WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Condition, 0, std::move(condition)};
}

RoutineWait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    SchedulerState& state = State();
    if (state.endingRun || !routine.handle || !owner.IsAlive() || !owner.Object().ActiveInHierarchy())
        return {};  // The routine's frame goes with `routine`.

    auto task = std::make_unique<RoutineTask>();
    task->ownerLife = owner.Life();
    task->owner = &owner;
    task->root = std::exchange(routine.handle, nullptr);
    task->leaf = task->root;
    task->status = std::make_shared<RoutineHandle::Status>(RoutineHandle::Status{true, state.nextId++});
    task->root.promise().task = task.get();
    RoutineTask& started = *task;
    // Listed before its first step, so that code run by that step can already stop it through
    // StopAllOf.
    state.tasks.push_back(std::move(task));

    RoutineHandle handle(started.status);
    Resume(started);  // To its first wait, inside this call.
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.status || !handle.status->running)
        return;
    // Only flags are set: a routine that stops itself runs on to its next suspension, and
    // RemoveEnded destroys the frame later.
    if (RoutineTask* task = TaskOf(*handle.status))
        task->stopped = true;
    handle.status->running = false;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& task : State().tasks) {
        if (task->owner == &owner && !task->IsOver()) {
            task->stopped = true;
            task->status->running = false;
        }
    }
}

void RoutineScheduler::ResumeDue() {
    auto& tasks = State().tasks;
    // Routines started during this step have already run to their first wait.
    const size_t count = tasks.size();
    // Walks by index, because a resumed routine may start others and make the vector reallocate.
    // The second bound covers a list that has become shorter.
    for (size_t index = 0; index < count && index < tasks.size(); ++index) {
        RoutineTask& task = *tasks[index];
        if (!task.IsOver() && !task.executing && IsDue(task))
            Resume(task);
    }
    RemoveEnded();
}

void RoutineScheduler::ResumeEndOfFrame() {
    SchedulerState& state = State();
    // Raised before the walk: a wait recorded at step 4 is resumed in step 5, and if that routine
    // waits again it records 5 and is left for step 6.
    const std::int64_t step = ++state.endOfFrameStep;
    const size_t count = state.tasks.size();
    for (size_t index = 0; index < count && index < state.tasks.size(); ++index) {
        RoutineTask& task = *state.tasks[index];
        if (!task.IsOver() && !task.executing && task.wait.kind == RoutineWait::Kind::EndOfFrame &&
            task.endOfFrameStepAtSuspend < step)
            Resume(task);
    }
    RemoveEnded();
}

int RoutineScheduler::Count() {
    const SchedulerState* state = ExistingRunState<SchedulerState>();
    if (!state)
        return 0;
    int count = 0;
    for (const auto& task : state->tasks)
        count += task->IsOver() ? 0 : 1;
    return count;
}

void RoutineScheduler::Clear() {
    SchedulerState* state = ExistingRunState<SchedulerState>();
    if (!state)
        return;
    state->endingRun = true;
    for (auto& task : state->tasks)
        task->stopped = true;
    RemoveEnded();
    state->endingRun = false;
}

}  // namespace Reelplot::Engine
