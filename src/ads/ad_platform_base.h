#pragma once

#include "ads/ad_platform.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The bookkeeping every ad network adapter needs: its settings, loading and playing flags, the times of the last
/// load and play of each kind, and the routines it runs on the component that owns it (the ad manager). The network's
/// listeners observe it through handles, since a show may end after the adapter was replaced.
class AdPlatformBase : public IAdPlatform, public Tracked {
public:
    explicit AdPlatformBase(Component* routineRunner);
    /// Stops every routine the adapter still runs, so that none outlives it.
    ~AdPlatformBase() override;

    bool IsInitialized() const { return initialized; }
    bool RequiresPreload() const override { return true; }

    void Initialize(AdPlatformConfig config) override;
    void Uninitialize() override;

    bool IsRewardAdLoading() const override { return isRewardAdLoading; }
    virtual bool IsInterstitialAdLoading() const { return isInterstitialAdLoading; }
    /// A rewarded, interstitial or splash ad is on screen.
    virtual bool IsAdPlaying() const;
    /// Clears every flag, time and counter, then the adapter's own state.
    virtual void ResetState();
    virtual void OnForceCloseAd() {}
    virtual void OnResetState() {}
    /// Lets the next rewarded load pass the load interval: a player's request is never held back by it.
    virtual void ResetRewardAdLoadThrottleForUserRequest() {}

    std::string GetStatusInfo() const override;
    std::string GetDiagnosticInfo() const override;

    /// The settings given to `Initialize`; none before.
    const std::optional<AdPlatformConfig>& Config() const { return config; }

protected:
    virtual void OnInitialize() = 0;
    virtual void OnUninitialize() = 0;

    /// False, with a warning, while less than `minInterval` game seconds passed since `lastLoadTime`.
    bool CheckLoadInterval(float lastLoadTime, float minInterval) const;
    bool CheckPlayInterval(float lastPlayTime, float minInterval) const;
    /// Starts `routine` on the routine runner; an empty handle without one.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    /// Informational lines are not written.
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;
    /// Game seconds since start-up.
    static float Now();

    std::optional<AdPlatformConfig> config;
    bool isRewardAdLoading = false;
    bool isInterstitialAdLoading = false;
    bool isRewardAdPlaying = false;
    bool isInterstitialAdPlaying = false;
    bool isSplashAdPlaying = false;
    float lastRewardAdLoadTime = 0;
    float lastInterstitialAdLoadTime = 0;
    float lastRewardAdPlayTime = 0;
    float lastInterstitialAdPlayTime = 0;
    int rewardAdLoadAttempts = 0;
    int interstitialAdLoadAttempts = 0;
    const Handle<Component> routineRunner;

private:
    bool CheckInterval(float lastTime, float minInterval, std::string_view what) const;

    bool initialized = false;
    std::vector<RoutineHandle> startedRoutines;
};

}  // namespace Reelplot
