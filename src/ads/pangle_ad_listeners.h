#pragma once

#include "ads/ad_callbacks.h"
#include "engine/adsdk/ad_listeners.h"
#include "engine/base/handle.h"

#include <string>

namespace Reelplot {

class PangleAdPlatform;

// What one show of a Pangle ad tells its caller. A new listener is made for each show; the first close, skip or
// error ends it, so a late notice of the network can neither grant a reward nor close the ad a second time.

/// A rewarded video.
class PangleRewardAdListener : public Engine::RewardAdInteractionListener {
public:
    PangleRewardAdListener(PangleAdPlatform& platform, AdCallbacks callbacks);

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoSkip() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;

    bool hasRewarded = false;
    bool hasClosed = false;

private:
    bool SkipCountsAsSuccess() const;
    void Close(bool rewarded);

    Handle<PangleAdPlatform> platform;
    AdCallbacks callbacks;
};

/// A full-screen video, shown as the interstitial.
class PangleInterstitialAdListener : public Engine::FullScreenVideoAdInteractionListener {
public:
    PangleInterstitialAdListener(PangleAdPlatform& platform, AdCallbacks callbacks);

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnSkippedVideo() override;

    bool hasClosed = false;

private:
    void Close();

    Handle<PangleAdPlatform> platform;
    AdCallbacks callbacks;
};

}  // namespace Reelplot
