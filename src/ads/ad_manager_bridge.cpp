#include "ads/ad_interaction_listeners.h"
#include "ads/ad_manager.h"
#include "ads/ad_platform_base.h"
#include "ads/example.h"
#include "engine/adsdk/ad_sdk.h"
#include "foundation/log_manager.h"

#include <memory>
#include <stdexcept>

namespace Reelplot {
namespace {

/// Releases a loaded ad and empties the bridge's field that held it.
template <class Ad>
void Release(std::shared_ptr<Ad>& slot) {
    if (!slot)
        return;
    std::shared_ptr<Ad> ad = std::move(slot);
    slot.reset();
    ad->Dispose();
}

/// Puts the listener of this show on the bridge's rewarded ad object and shows it.
void ShowWithListener(Example& bridge, std::shared_ptr<Engine::RewardAdInteractionListener> listener) {
    const std::shared_ptr<Engine::RewardVideoAd> ad = bridge.rewardAd;
    ad->SetRewardAdInteractionListener(std::move(listener));
    ad->SetAdInteractionListener(bridge.MakeAdEventListener());
    ad->ShowRewardVideoAd();
}

}  // namespace

// What the manager asks of the bridge and of the ad network, in one place.

void AdManager::RequireBridge() const {
    // A load asked for without the bridge fails as any load does, and is retried and backed off like one.
    if (!adExample)
        throw std::runtime_error("Example 不存在");
}

bool AdManager::IsSdkReady() const {
    return Engine::AdNetwork().IsSdkReady();
}

bool AdManager::BridgeHoldsRewardAd() const {
    return adExample && adExample->rewardAd;
}

bool AdManager::BridgeHoldsInterstitialAd() const {
    return adExample && adExample->fullScreenVideoAd;
}

bool AdManager::BridgeHolds(AdKind kind) const {
    return (this->*Slot(kind).holds)();
}

bool AdManager::BridgeHoldsSplashAd() const {
    return adExample && adExample->splashAd;
}

void AdManager::DisposeRewardAd() {
    if (adExample)
        Release(adExample->rewardAd);
}

void AdManager::DisposeInterstitialAd() {
    if (adExample)
        Release(adExample->fullScreenVideoAd);
}

void AdManager::DisposeSplashAd() {
    if (adExample)
        Release(adExample->splashAd);
}

void AdManager::AttachAndShowRewardAd() {
    ShowWithListener(*adExample, std::make_shared<CustomRewardAdInteractionListener>(*this));
}

void AdManager::AttachAndShowSkipableRewardAd() {
    ShowWithListener(*adExample, std::make_shared<CustomSkipableRewardAdInteractionListener>(*this));
}

void AdManager::AttachAndShowInterstitialAd() {
    const std::shared_ptr<Engine::FullScreenVideoAd> ad = adExample->fullScreenVideoAd;
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<CustomInterstitialAdInteractionListener>(*this));
    ad->SetAdInteractionListener(adExample->MakeAdEventListener());
    ad->ShowFullScreenVideoAd();
}

void AdManager::RequestRewardAdLoad() {
    RequireBridge();
    if (Example::UseMediation())
        adExample->LoadMediationRewardAd();
    else
        adExample->LoadRewardAd();
}

void AdManager::RequestInterstitialAdLoad() {
    RequireBridge();
    if (Example::UseMediation())
        adExample->LoadMediationFullScreenVideoAd();
    else
        adExample->LoadFullScreenVideoAd();
}

void AdManager::RequestSplashLoadAndShow() {
    RequireBridge();
    adExample->LoadAndShowSplashAd();
}

// ---- What is on screen ----

bool AdManager::IsManagerAdPlaying() const {
    return isRewardAdPlaying || isInterstitialAdPlaying || isSkipableRewardAdPlaying;
}

bool AdManager::IsAdPlaying() const {
    // The platform shows its ads without the manager's flags; its own state says whether one is on screen, so that
    // a second request cannot take the ad object being watched.
    if (IsManagerAdPlaying())
        return true;
    if (const auto* platform = dynamic_cast<const AdPlatformBase*>(currentPlatform.get()))
        return platform->IsAdPlaying();
    return false;
}

void AdManager::ClearPlayingState() {
    isRewardAdPlaying = false;
    isInterstitialAdPlaying = false;
    isSkipableRewardAdPlaying = false;
    // Without this the platform's own playing state would keep every later request refused as "already playing".
    if (auto* platform = dynamic_cast<AdPlatformBase*>(currentPlatform.get()))
        platform->ResetState();
}

bool AdManager::IsAdStillPlaying() {
    // An ad that ended without a notice (the player closed one that never reported) leaves its playing state
    // behind, and every later request would be refused as "already playing" for the rest of the run. With no ad
    // object on screen, nothing is playing: every show puts its ad on screen at once.
    if (IsAdPlaying() && !IsRewardAdOnScreen() && !IsSplashAdOnScreen() && !IsInterstitialAdOnScreen()) {
        LogManager::LogWarning("[AdManager] 没有广告在屏幕上，清除残留的播放状态");
        ClearPlayingState();
    }
    return IsAdPlaying();
}

// The ad object itself says whether it is on screen, whoever showed it. The playing flags would say so too long
// when an ad ends without a notice, and keep a used ad in its slot for good.
bool AdManager::IsRewardAdOnScreen() const {
    return BridgeHoldsRewardAd() && adExample->rewardAd->IsShowing();
}

bool AdManager::IsSplashAdOnScreen() const {
    return BridgeHoldsSplashAd() && adExample->splashAd->IsShowing();
}

bool AdManager::IsInterstitialAdOnScreen() const {
    return BridgeHoldsInterstitialAd() && adExample->fullScreenVideoAd->IsShowing();
}

}  // namespace Reelplot
