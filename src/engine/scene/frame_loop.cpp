/*
 * Runs the engine frame by frame: the clocks advance first, then service steps alternate with
 * lifecycle hooks, routines and tweens in a fixed order, and destruction and scene loading close
 * the frame. Services register functions per step, kept in shared loop state along with the quit
 * request. Pacing uses a steady clock of its own, apart from the times that the scene reads.
 */
#include "engine/scene/frame_loop.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Reelplot::Engine {
namespace {

using Clock = std::chrono::steady_clock;

struct LoopState {
    // Indexed by the value of `FrameStep`, so the array needs as many entries as that enum has.
    std::vector<std::function<void()>> steps[4];
    bool quitRequested = false;
    double lastRealtime = 0;
    bool first = true;
};

LoopState& State() {
    return RunState<LoopState>();
}

void RunSteps(FrameStep step) {
    // Indexed, since a service may add another while its step runs.
    auto& steps = State().steps[static_cast<int>(step)];
    for (size_t index = 0; index < steps.size(); ++index)
        steps[index]();
}

/// Advances every clock by one frame. A long stall counts as a third of a second, so that timers do not race.
void AdvanceClocks() {
    LoopState& loop = State();
    FrameTime& time = Time();
    double step = 1.0 / 60;
    // Stepped runs move exactly 1/60 second per frame, however long the frame really took.
    if (Launch().stepped) {
        time.realtimeAtFrameStart += step;
    } else {
        const double now = RealtimeSinceStartup();
        // The first frame has no earlier reading to measure from, so its step is 0. Later, a stall
        // of 2 seconds counts as 1/3.
        step = loop.first ? 0 : std::min(now - loop.lastRealtime, 1.0 / 3);
        loop.lastRealtime = now;
        time.realtimeAtFrameStart = now;
    }
    loop.first = false;
    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(step);
    // Only the scaled clock follows `timeScale`: at 0 it stands still while the unscaled one runs
    // on.
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.unscaledTime += time.unscaledDeltaTime;
    time.time += time.deltaTime;
}

}  // namespace

void FrameLoop::AddStep(FrameStep step, std::function<void()> run) {
    State().steps[static_cast<int>(step)].push_back(std::move(run));
}

void FrameLoop::RunFrame() {
    AdvanceClocks();
    RunSteps(FrameStep::Input);
    RunSteps(FrameStep::Notices);
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    RoutineScheduler::ResumeDue();
    UpdateTweens(Time().deltaTime, Time().unscaledDeltaTime);
    Lifecycle::RunLateUpdates();
    RunSteps(FrameStep::Layout);
    RunSteps(FrameStep::Draw);
    RoutineScheduler::ResumeEndOfFrame();
    // Destruction waits until drawing and end-of-frame routines are done, so objects queued during
    // the frame last through them; a pending scene loads only after that.
    Lifecycle::RunDestruction();
    SceneManager::LoadPending();
}

void FrameLoop::RunUntilQuit() {
    auto next = Clock::now();
    // A quit request is seen between frames, so the current frame is completed.
    while (!State().quitRequested) {
        RunFrame();
        const int rate = std::max(1, Time().targetFrameRate);
        // Counted from the previous deadline, not from now, so a slightly late frame is made up by
        // a shorter sleep.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = Clock::now();
        if (next < now - std::chrono::milliseconds(250))
            next = now;  // Far behind: start pacing afresh rather than racing to catch up.
        std::this_thread::sleep_until(next);
    }
}

void FrameLoop::RequestQuit() {
    State().quitRequested = true;
}

bool FrameLoop::QuitRequested() {
    return State().quitRequested;
}

}  // namespace Reelplot::Engine
