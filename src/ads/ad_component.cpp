/*
 * Keeps an ad of the chosen kind ready on the ad bridge and turns the network's callbacks into the
 * component's own events. Enabling makes the listener for adType and starts a load; a timed check
 * then looks at what the bridge holds, and either attaches the listener or arranges another try.
 * ShowAd shows a loaded ad, or starts loading when there is none. When a rewarded or full screen
 * ad closes, its loaded flag is cleared, onAdClose is raised and the next load begins. Splash ads
 * use neither flags nor checks: one call loads and shows them.
 */
#include "ads/ad_component.h"

#include "ads/ad_manager.h"
#include "ads/example.h"
#include "engine/adsdk/ad_listeners.h"
#include "engine/adsdk/loaded_ads.h"
#include "engine/scene/scene.h"
#include "foundation/log_manager.h"

namespace Reelplot {

// ---- The listeners handed to the network, one of each kind per enable ----

class AdComponent::RewardListener : public Engine::RewardAdInteractionListener {
public:
    // The listener is shared with the ad and can outlive the component, so it holds a handle and
    // tests it in the callbacks that use it.
    explicit RewardListener(Handle<AdComponent> owner) : owner(std::move(owner)) {}
    void OnAdShow() override {}
    void OnAdVideoBarClick() override {}
    void OnAdClose() override {
        if (AdComponent* component = owner.Get())
            component->OnRewardClosed();
    }
    void OnVideoComplete() override {}
    void OnVideoSkip() override {}
    // Clears the flag without starting a load, so the next ShowAd call takes the loading path.
    void OnVideoError() override {
        if (AdComponent* component = owner.Get())
            component->isRewardAdLoaded = false;
    }
    void OnRewardArrived(bool isRewardValid, int, const std::string&) override {
        if (AdComponent* component = owner.Get(); component && isRewardValid)
            component->onRewarded.Raise();
    }

private:
    Handle<AdComponent> owner;
};

// Passes on the close alone, since this kind has no reward to report.
class AdComponent::FullScreenListener : public Engine::FullScreenVideoAdInteractionListener {
public:
    explicit FullScreenListener(Handle<AdComponent> owner) : owner(std::move(owner)) {}
    void OnAdShow() override {}
    void OnAdVideoBarClick() override {}
    void OnAdClose() override {
        if (AdComponent* component = owner.Get())
            component->OnFullScreenClosed();
    }
    void OnVideoComplete() override {}
    void OnSkippedVideo() override {}

private:
    Handle<AdComponent> owner;
};

// A splash close raises onAdClose and loads nothing, as this kind is not loaded ahead.
class AdComponent::SplashListener : public Engine::SplashAdInteractionListener {
public:
    explicit SplashListener(Handle<AdComponent> owner) : owner(std::move(owner)) {}
    void OnSplashAdClicked(int) override {}
    void OnSplashAdShow(int) override {}
    void OnSplashAdClose(int) override {
        if (AdComponent* component = owner.Get())
            component->onAdClose.Raise();
    }

private:
    Handle<AdComponent> owner;
};

// ---- Lifetime ----

void AdComponent::Awake() {
    adExample = FindObjectOfType<Example>(true);
    if (!adExample)
        LogManager::LogError("[AdComponent] 场景中未找到Example组件");
}

void AdComponent::OnEnable() {
    if (!adExample)
        return;
    // The kind is read here: if adType changes while the component is enabled, the new kind has no
    // listener until the next enable.
    const Handle<AdComponent> self(this);
    switch (adType) {
    case AdType::Reward: rewardListener = std::make_shared<RewardListener>(self); break;
    case AdType::FullScreen: fullScreenListener = std::make_shared<FullScreenListener>(self); break;
    case AdType::Splash: splashListener = std::make_shared<SplashListener>(self); break;
    }
    LoadIfNeeded();
}

void AdComponent::OnDisable() {
    rewardListener.reset();
    fullScreenListener.reset();
    splashListener.reset();
    // With the flags cleared, the next enable goes through LoadIfNeeded again instead of relying
    // on an old result.
    isRewardAdLoaded = false;
    isFullScreenAdLoaded = false;
}

// ---- Loading ----

void AdComponent::LoadIfNeeded() {
    Example* bridge = adExample.Get();
    if (!bridge)
        return;
    if (adType == AdType::Reward && !isRewardAdLoaded) {
        AdManager* manager = AdManager::Instance();
        // An ad the manager already has needs no load or check. This path attaches no listener;
        // ShowAd does that.
        if (manager && manager->IsRewardAdLoaded()) {
            isRewardAdLoaded = true;
            return;
        }
        if (manager)
            manager->LoadRewardAd();
        StartRoutine(CheckLoadedAfter(1));
    } else if (adType == AdType::FullScreen && !isFullScreenAdLoaded) {
        bridge->LoadFullScreenVideoAd();
        StartRoutine(CheckLoadedAfter(1));
    }
}

Routine AdComponent::CheckLoadedAfter(float seconds) {
    co_await WaitSeconds(seconds);
    CheckLoaded();
}

Routine AdComponent::LoadAgainAfter(float seconds) {
    co_await WaitSeconds(seconds);
    LoadIfNeeded();
}

// Sets the flag from what the bridge holds now, as no load callback reports here. A full screen ad
// requested at 0 s is checked at 1 s; if it is missing, it is requested again at 3 s and checked
// at 4 s, and so on until one is held.
void AdComponent::CheckLoaded() {
    Example* bridge = adExample.Get();
    if (!bridge)
        return;
    const bool reward = adType == AdType::Reward;
    const bool held = reward ? static_cast<bool>(bridge->rewardAd) : static_cast<bool>(bridge->fullScreenVideoAd);
    (reward ? isRewardAdLoaded : isFullScreenAdLoaded) = held;
    if (held) {
        AttachListener();
        return;
    }
    LogManager::LogWarning(reward ? "[AdComponent] 激励视频广告加载失败或尚未完成，将重试"
                                  : "[AdComponent] 全屏视频广告加载失败或尚未完成，将重试");
    StartRoutine(LoadAgainAfter(2));
}

// Does nothing when the bridge holds no ad of this kind or the listener was dropped by OnDisable,
// so it can be called before an ad exists.
void AdComponent::AttachListener() {
    Example* bridge = adExample.Get();
    if (!bridge)
        return;
    if (adType == AdType::Reward && bridge->rewardAd && rewardListener)
        bridge->rewardAd->SetRewardAdInteractionListener(rewardListener);
    else if (adType == AdType::FullScreen && bridge->fullScreenVideoAd && fullScreenListener)
        bridge->fullScreenVideoAd->SetFullScreenVideoAdInteractionListener(fullScreenListener);
    else if (adType == AdType::Splash && bridge->splashAd && splashListener)
        bridge->splashAd->SetSplashInteractionListener(splashListener);
}

// ---- Showing ----

void AdComponent::ShowAd() {
    Example* bridge = adExample.Get();
    if (!bridge) {
        LogManager::LogError("[AdComponent] 场景中未找到Example组件");
        return;
    }
    switch (adType) {
    case AdType::Splash:
        bridge->LoadAndShowSplashAd();
        // The splash ad is requested by the call above, so there is no earlier point at which to
        // attach.
        AttachListener();
        return;
    case AdType::FullScreen:
        if (!isFullScreenAdLoaded) {
            LogManager::LogWarning("[AdComponent] 全屏视频广告尚未加载完成，正在加载...");
            LoadIfNeeded();
            return;
        }
        bridge->ShowFullScreenVideoAd();
        AttachListener();
        return;
    case AdType::Reward:
        if (!isRewardAdLoaded) {
            LogManager::LogWarning("[AdComponent] 激励视频广告尚未加载完成，正在加载...");
            LoadIfNeeded();
            return;
        }
        bridge->ShowRewardAd();
        AttachListener();
        return;
    }
}

void AdComponent::OnRewardClosed() {
    // Must come before LoadIfNeeded, which does nothing while the flag is set.
    isRewardAdLoaded = false;
    onAdClose.Raise();
    LoadIfNeeded();
}

void AdComponent::OnFullScreenClosed() {
    isFullScreenAdLoaded = false;
    onAdClose.Raise();
    LoadIfNeeded();
}

}  // namespace Reelplot
