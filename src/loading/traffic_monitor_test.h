#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

/// Tries the traffic monitor out from a scene: records test traffic and prints the figures to the engine's log.
class TrafficMonitorTest : public Component {
public:
    /// Runs the tests `testDelay` seconds after start.
    bool autoTest = false;
    float testDelay = 2;

    void RunTests();
    /// Records 10 MiB of video traffic by hand.
    void ManualRecordVideoTraffic();
    void ResetAll();
    void TestWebGLVideoMonitor() {}

    void Start() override;

private:
    void TestTrafficMonitor();
    void TestManualRecord();
    void ShowCurrentStats();
    Routine RunTestsLater();
};

}  // namespace Reelplot
