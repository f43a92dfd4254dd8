#pragma once

#include "ads/ad_manager.h"
#include "ads/example.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/engine_run.h"

namespace Reelplot::Testing {

/// The ad network of a test, as the scene has it: the stand-in, started at once as after the player's consent, the
/// ad bridge, and the ad manager over it with a rewarded and an interstitial ad loaded. A manager that came up
/// before the bridge gives way to one that finds it.
inline Engine::AdStandIn& PlaceAdNetwork(EngineRun& run) {
    if (AdManager* early = FindObjectOfType<AdManager>(true))
        DestroyImmediate(&early->Object());
    GameObject& bridge = GameObject::Create("AdBridge");
    bridge.SetActive(false);
    bridge.AddComponent<Example>().testMode = true;
    bridge.SetActive(true);
    AdManager::Instance();
    run.Seconds(3);
    return *Engine::RunningAdStandIn();
}

/// Steps until the ad on screen has ended, and its notices have come.
inline void UntilAdEnded(EngineRun& run, Engine::AdStandIn& network) {
    for (int frame = 0; frame < 300 && !network.IsShowingAd(); ++frame)
        run.Frames(1);
    for (int frame = 0; frame < 600 && network.IsShowingAd(); ++frame)
        run.Frames(1);
    run.Frames(2);
}

}  // namespace Reelplot::Testing
