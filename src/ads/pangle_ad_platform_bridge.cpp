#include "ads/example.h"
#include "ads/pangle_ad_listeners.h"
#include "ads/pangle_ad_platform.h"
#include "engine/adsdk/ad_sdk.h"

#include <memory>

// What the Pangle adapter asks of the ad bridge, which loads the ads and holds them, and of the loaded ads.
namespace Reelplot {

PangleAdPlatform::PangleAdPlatform(Component* routineRunner, Example* bridge)
    : AdPlatformBase(routineRunner), adExample(bridge) {}

bool PangleAdPlatform::IsAvailable() const {
    return AdNetwork().IsSdkReady();
}

bool PangleAdPlatform::HoldsAd(AdKind kind) const {
    const Example* bridge = adExample.Get();
    if (!bridge)
        return false;
    return kind == AdKind::Reward ? bridge->rewardAd != nullptr : bridge->fullScreenVideoAd != nullptr;
}

// The bridge keeps a load's ad in its field and says nothing of a failed one: the load poll watches the field.
void PangleAdPlatform::AskBridgeToLoad(AdKind kind) {
    if (kind == AdKind::Reward)
        adExample->LoadRewardAd();
    else
        adExample->LoadFullScreenVideoAd();
}

void PangleAdPlatform::AttachListenersAndShow(AdKind kind, const AdCallbacks& callbacks) {
    Example& bridge = *adExample;
    if (kind == AdKind::Reward) {
        std::shared_ptr<RewardVideoAd> ad = bridge.rewardAd;
        ad->SetRewardAdInteractionListener(std::make_shared<PangleRewardAdListener>(*this, callbacks));
        ad->SetAdInteractionListener(bridge.MakeAdEventListener());
        ad->ShowRewardVideoAd();
        return;
    }
    std::shared_ptr<FullScreenVideoAd> ad = bridge.fullScreenVideoAd;
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<PangleInterstitialAdListener>(*this, callbacks));
    ad->ShowFullScreenVideoAd();
}

void PangleAdPlatform::ReleaseAd(AdKind kind) {
    Example& bridge = *adExample;
    if (kind == AdKind::Reward) {
        bridge.rewardAd->Dispose();
        bridge.rewardAd.reset();
    } else {
        bridge.fullScreenVideoAd->Dispose();
        bridge.fullScreenVideoAd.reset();
    }
}

void PangleAdPlatform::ReleaseSplashAd() {
    Example* bridge = adExample.Get();
    if (!bridge || !bridge->splashAd)
        return;
    bridge->splashAd->Dispose();
    bridge->splashAd.reset();
}

}  // namespace Reelplot
