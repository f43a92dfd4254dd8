/*
 * Ends whatever run came before, starts a stepped one and drives it frame by frame until the
 * destructor tears it down.
 */
#include "support/engine_run.h"

#include "engine/base/run_state.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace Reelplot::Testing {

EngineRun::EngineRun(Engine::LaunchOptions options) {
    Engine::EndRun();
    options.stepped = true;
    Engine::SetLaunchOptions(std::move(options));
}

EngineRun::~EngineRun() {
    Engine::Application::TearDown();
    Engine::EndRun();
}

void EngineRun::Frames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Engine::FrameLoop::RunFrame();
}

void EngineRun::Seconds(float seconds) {
    // The small subtraction absorbs float rounding: 0.5 s gives 29.999, so 30 frames, while 0.51 s
    // gives about 30.6, so 31.
    Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-3f)));
}

}  // namespace Reelplot::Testing
