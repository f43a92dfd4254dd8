#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// Hooks the engine's services into the frame loop for this run: the stepped clocks, finished requests, the ad
/// network's notices, the preferences synced on pause. Call once a run, after the launch options are set;
/// `StopEngineServices` as it ends.
void StartEngineServices();
void StopEngineServices();

}  // namespace Reelplot::Engine
