#include "engine/platform/engine_services.h"

#include "engine/adsdk/ad_sdk.h"
#include "engine/base/launch_options.h"
#include "engine/net/http_client.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace Reelplot::Engine {

void StartEngineServices() {
    const bool stepped = Launch().stepped;
    if (stepped)
        FrameLoop::AddStep(FrameStep::Input, [] { AdvanceSteppedClock(1.0 / 60); });
    FrameLoop::AddStep(FrameStep::Notices, [stepped] {
        // A stepped run repeats only if what a request brings arrives in the same frame every time.
        if (stepped)
            WaitForNewHttpRequests(2);
        PollHttp();
        StepAdNetwork(Time().unscaledDeltaTime);
    });
    Application::Paused().Add(nullptr, [](bool paused) {
        if (paused)
            Preferences::Save();
    });
}

void StopEngineServices() {
    Preferences::Save();
}

}  // namespace Reelplot::Engine
