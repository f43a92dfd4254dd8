#pragma once

#include "engine/adsdk/ad_listeners.h"
#include "engine/base/handle.h"

#include <string>

namespace Reelplot {

class AdManager;

// What one show of an ad tells the manager. A new listener is made for each show; the first close, skip or error is
// final, so a late notice of the network can neither grant a reward nor close the ad a second time.

/// A rewarded video that the manager plays through the bridge.
class CustomRewardAdInteractionListener : public RewardAdInteractionListener {
public:
    explicit CustomRewardAdInteractionListener(AdManager& manager);

    void OnAdShow() override;
    void OnAdVideoBarClick() override {}
    void OnAdClose() override;
    void OnVideoComplete() override {}
    void OnVideoError() override;
    void OnVideoSkip() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;

    bool hasRewarded = false;
    bool hasClosed = false;

private:
    Handle<AdManager> manager;
};

/// The skippable rewarded video: a skip always pays.
class CustomSkipableRewardAdInteractionListener : public RewardAdInteractionListener {
public:
    explicit CustomSkipableRewardAdInteractionListener(AdManager& manager);

    void OnAdShow() override;
    void OnAdVideoBarClick() override {}
    void OnAdClose() override;
    void OnVideoComplete() override {}
    void OnVideoError() override;
    void OnVideoSkip() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;

    bool hasRewarded = false;
    bool hasClosed = false;

private:
    Handle<AdManager> manager;
};

/// An interstitial (full-screen) video that the manager plays through the bridge.
class CustomInterstitialAdInteractionListener : public FullScreenVideoAdInteractionListener {
public:
    explicit CustomInterstitialAdInteractionListener(AdManager& manager);

    void OnAdShow() override;
    void OnAdVideoBarClick() override {}
    void OnAdClose() override;
    void OnVideoComplete() override {}
    void OnSkippedVideo() override;

    bool hasClosed = false;

private:
    Handle<AdManager> manager;
};

}  // namespace Reelplot
