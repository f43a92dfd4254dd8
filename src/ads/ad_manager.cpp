#include "ads/ad_manager.h"

#include "engine/scene/game_object.h"
#include "foundation/single_instance.h"

namespace Reelplot {

AdManager* AdManager::Instance() {
    return SingleInstance<AdManager>::FindOrCreate("AdManager");
}

void AdManager::Awake() {
    if (!SingleInstance<AdManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void AdManager::Start() {}

void AdManager::OnDestroy() {
    if (duplicate)
        return;
    SingleInstance<AdManager>::Unregister(*this);
    isRewardAdPlaying = false;
    isInterstitialAdPlaying = false;
    isSkipableRewardAdPlaying = false;
    hasShownWelcomeBackAd = true;
}

}  // namespace Reelplot
