/*
 * Keeps the frame loop's clocks in the run state and reads real time from them or from a steady
 * clock.
 */
#include "engine/scene/time.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"

#include <chrono>

namespace Reelplot::Engine {
namespace {

struct Clocks {
    FrameTime frame;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace

FrameTime& Time() {
    return RunState<Clocks>().frame;
}

double RealtimeSinceStartup() {
    Clocks& clocks = RunState<Clocks>();
    // A stepped run takes the stored value, so repeated calls within a frame agree.
    if (Launch().stepped)
        return clocks.frame.realtimeAtFrameStart;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clocks.start).count();
}

}  // namespace Reelplot::Engine
