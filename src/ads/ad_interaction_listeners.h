#pragma once

#include "engine/adsdk/ad_listeners.h"
#include "engine/base/handle.h"

#include <string>
#include <string_view>

namespace Reelplot {

class AdManager;

// What one show of an ad tells the manager. A new listener is made for each show; the first close, skip or error is
// final, so a late notice of the network can neither grant a reward nor close the ad a second time.

/// What the two rewarded listeners share: the show's flags, and what they report when the ad shows.
class RewardShowListener : public RewardAdInteractionListener {
public:
    void OnAdShow() override;
    void OnAdVideoBarClick() override {}
    void OnVideoComplete() override {}

    bool hasRewarded = false;
    bool hasClosed = false;

protected:
    /// `shownAd` and `completed` are the analytics values of the show.
    RewardShowListener(AdManager& manager, std::string_view shownAd, std::string_view completed);

    Handle<AdManager> manager;

private:
    std::string_view shownAd;
    std::string_view completed;
};

/// A rewarded video that the manager plays through the bridge.
class CustomRewardAdInteractionListener : public RewardShowListener {
public:
    explicit CustomRewardAdInteractionListener(AdManager& manager);

    void OnAdClose() override;
    void OnVideoError() override;
    void OnVideoSkip() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;
};

/// The skippable rewarded video: a skip always pays.
class CustomSkipableRewardAdInteractionListener : public RewardShowListener {
public:
    explicit CustomSkipableRewardAdInteractionListener(AdManager& manager);

    void OnAdClose() override;
    void OnVideoError() override;
    void OnVideoSkip() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;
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
