#pragma once

#include "engine/base/names.h"

#include <cstdint>

namespace Reelplot::Engine {

/// The clocks of the frame loop, as the game reads them. Game time is scaled and stops at scale 0; real time is not.
struct FrameTime {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    /// Game seconds since the run started, at the beginning of this frame.
    float time = 0;
    float unscaledTime = 0;
    /// Real seconds since the run started, read fresh on each call in a real-time run.
    double realtimeAtFrameStart = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
};

FrameTime& Time();

/// Real seconds since the run started. In a stepped run it advances 1/60 s a frame, like every other clock.
double RealtimeSinceStartup();

}  // namespace Reelplot::Engine
