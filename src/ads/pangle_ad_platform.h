#pragma once

#include "ads/ad_platform_base.h"
#include "engine/base/handle.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

class Example;
class PangleRewardAdListener;
class PangleInterstitialAdListener;

/// The Pangle network behind the common ad operations. The ad bridge loads the ads and keeps the loaded objects;
/// this adapter keeps one rewarded and one interstitial ad loaded, shows them with listeners of its own that turn
/// the network's notices into the caller's callbacks, and reloads after every failure and every close.
class PangleAdPlatform : public AdPlatformBase {
public:
    PangleAdPlatform(Component* routineRunner, Example* bridge);

    std::string PlatformName() const override { return "Pangle"; }
    /// The network has finished starting, which the bridge begins after the player's consent.
    bool IsAvailable() const override;

    void LoadRewardAd() override;
    void ShowRewardAd(AdCallbacks callbacks) override;
    bool IsRewardAdLoaded() const override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd(AdCallbacks callbacks) override;
    bool IsInterstitialAdLoaded() const override;

    void OnForceCloseAd() override;
    void OnResetState() override;
    void ResetRewardAdLoadThrottleForUserRequest() override;

    /// A skipped rewarded video still grants its reward.
    bool SkipRewardedAdCountsAsSuccess() const;

protected:
    void OnInitialize() override;
    void OnUninitialize() override;

private:
    friend class PangleRewardAdListener;
    friend class PangleInterstitialAdListener;

    enum class AdKind { Reward, Interstitial };

    void Load(AdKind kind);
    void Show(AdKind kind, AdCallbacks callbacks);
    void LoadFailed(AdKind kind, const std::string& reason);
    void StartPreloadLoop(AdKind kind);
    void StopPreloadLoops();
    void CleanUp(AdKind kind);
    void CleanUpAllAds();
    /// What every end of a show does, however it came: the ad goes, the caller hears of the close, a reload follows.
    void Close(AdKind kind, const AdCallbacks& callbacks);

    bool& LoadingFlag(AdKind kind);
    bool& PlayingFlag(AdKind kind);
    float& LastLoadTime(AdKind kind);
    int& LoadAttempts(AdKind kind);
    RoutineHandle& PreloadLoopOf(AdKind kind);

    // What the adapter asks of the bridge and of the loaded ad objects it holds.
    bool HoldsAd(AdKind kind) const;
    void AskBridgeToLoad(AdKind kind);
    void AttachListenersAndShow(AdKind kind, const AdCallbacks& callbacks);
    void ReleaseAd(AdKind kind);
    void ReleaseSplashAd();

    Routine LoadPoll(AdKind kind);
    Routine DelayedReload(AdKind kind);
    Routine PreloadLoop(AdKind kind);

    const Handle<Example> adExample;
    RoutineHandle rewardPreloadLoop;
    RoutineHandle interstitialPreloadLoop;
};

}  // namespace Reelplot
