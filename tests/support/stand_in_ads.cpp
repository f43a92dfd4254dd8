#include "support/stand_in_ads.h"

namespace Reelplot::Testing {

StandInAds::StandInAds(EngineRun& run) : run(run) {}

Engine::AdStandIn& StandInAds::Network() {
    return *Engine::RunningAdStandIn();
}

void StandInAds::EndAs(Engine::AdOutcome outcome, double secondsOnScreen) {
    Network().SetOutcome(outcome, secondsOnScreen);
}

bool StandInAds::StartNetwork() {
    Engine::AdSdkConfiguration configuration;
    configuration.appId = "test-app";
    Network().Init(configuration);
    Network().Start(nullptr);
    // Gives up after 600 frames, so a network that never gets ready fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 600 && !Network().IsSdkReady(); ++frame)
        run.Frames(1);
    return Network().IsSdkReady();
}

bool StandInAds::IsAdOnScreen() {
    return Network().IsShowingAd();
}

bool StandInAds::UntilShown(float maxSeconds) {
    return Until(true, maxSeconds);
}

bool StandInAds::UntilEnded(float maxSeconds) {
    return Until(false, maxSeconds);
}

bool StandInAds::Until(bool onScreen, float maxSeconds) {
    // Counts 60 frames to the second, so 5 seconds allow 300 steps. The state is read again after
    // the extra frame, and that reading decides the result.
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
        if (IsAdOnScreen() == onScreen)
            break;
        run.Frames(1);
    }
    // A frame more, so that the notices posted as the ad came or went have arrived.
    run.Frames(1);
    return IsAdOnScreen() == onScreen;
}

}  // namespace Reelplot::Testing
