#pragma once

#include "engine/base/launch_options.h"

namespace Reelplot::Testing {

/// A stepped run of the engine for one test: every clock advances 1/60 s a frame, and the whole run, its objects
/// and state included, ends with the fixture.
class EngineRun {
public:
    explicit EngineRun(Engine::LaunchOptions options = {});
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;
    ~EngineRun();

    void Frames(int count = 1);
    void Seconds(float seconds);
};

}  // namespace Reelplot::Testing
