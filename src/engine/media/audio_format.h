#pragma once

#include "engine/base/names.h"

#include <chrono>

namespace Reelplot::Engine {

/// The one format that everything is mixed in: interleaved 32-bit float stereo at 48 kHz. Clips and the sound of
/// videos are resampled to it once, when they are decoded, so that mixing is only adding.
inline constexpr int mixRate = 48000;
inline constexpr int mixChannels = 2;

/// How long a stepped run's frame waits at most for a decoder before it goes on without the data.
inline constexpr std::chrono::milliseconds steppedWaitLimit{2000};

}  // namespace Reelplot::Engine
