#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// Hooks sound and video into the frame loop for this run, in the notices step: the mixer takes the frame's time,
/// then every video player in turn lets it pass, uploads its new picture and raises its events, then finished audio
/// clip loads complete. Time passes unscaled: a video and its sound keep going while the game's time scale is 0.
/// Call once a run, after the launch options are set.
void StartMediaServices();

}  // namespace Reelplot::Engine
