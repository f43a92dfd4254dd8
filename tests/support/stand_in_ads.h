#pragma once

#include "engine/adsdk/ad_stand_in.h"
#include "support/engine_run.h"

namespace Reelplot::Testing {

/// The ad network of a test run: the stand-in, with its outcome set as the test asks and time stepped until an ad
/// shows or ends. The run must have the engine's services started, as the game's own start does.
class StandInAds {
public:
    explicit StandInAds(EngineRun& run);

    Engine::AdStandIn& Network();
    /// From now on, ads end this way after `secondsOnScreen` (1 s unless given).
    void EndAs(Engine::AdOutcome outcome, double secondsOnScreen = 1);
    /// Starts the network as the ad bridge would, and steps until it is ready. False if it never became ready.
    bool StartNetwork();
    bool IsAdOnScreen();
    /// Steps until an ad is on screen, or until it has left it. False when `maxSeconds` ran out first.
    bool UntilShown(float maxSeconds = 5);
    bool UntilEnded(float maxSeconds = 10);

private:
    bool Until(bool onScreen, float maxSeconds);

    EngineRun& run;
};

}  // namespace Reelplot::Testing
