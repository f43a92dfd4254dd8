/*
 * Keeps the launch options in per-run state, so Launch gives the defaults until SetLaunchOptions
 * runs.
 */
#include "engine/base/launch_options.h"

#include "engine/base/run_state.h"

namespace Reelplot::Engine {

const LaunchOptions& Launch() {
    return RunState<LaunchOptions>();
}

void SetLaunchOptions(LaunchOptions options) {
    RunState<LaunchOptions>() = std::move(options);
}

}  // namespace Reelplot::Engine
