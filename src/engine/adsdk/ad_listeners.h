#pragma once

#include "engine/base/names.h"

#include <memory>
#include <string>

// What the ad network tells the game. Every notice arrives on the main thread, in the frame's notices step, never
// inside the call that caused it; which notices come, in which order and how often is the network's, so a listener
// must hold for any order.
namespace Reelplot::Engine {

class RewardVideoAd;
class FullScreenVideoAd;
class SplashAd;
class FeedAd;

/// The notices of one rewarded video on screen.
class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    /// `extraInfo` is a JSON object with the reward's name and amount as the request gave them.
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) = 0;
};

/// The notices of one full-screen video on screen.
class FullScreenVideoAdInteractionListener {
public:
    virtual ~FullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnSkippedVideo() = 0;
};

/// How a splash ad was closed, as its close notice tells.
enum class SplashCloseType { Unknown = 0, ClickSkip = 1, CountdownOver = 2, ClickJump = 3 };

/// The notices of one splash ad on screen. `type` is the ad's interaction type: 0 for none.
class SplashAdInteractionListener {
public:
    virtual ~SplashAdInteractionListener() = default;
    virtual void OnSplashAdClicked(int type) = 0;
    virtual void OnSplashAdShow(int type) = 0;
    virtual void OnSplashAdClose(int type) = 0;
};

/// The notices of a banner or feed ad on screen; a close is the player's dismissal.
class FeedAdInteractionListener {
public:
    virtual ~FeedAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdClicked() = 0;
    virtual void OnAdClose() = 0;
};

/// Everything an ad does on screen, in one stream, for reporting: `event` is a short English word ("show",
/// "click", "close", "skip", "complete", "error").
class AdEventListener {
public:
    virtual ~AdEventListener() = default;
    virtual void OnAdEvent(const std::string& event, const std::string& detail) = 0;
};

/// The outcome of a rewarded video request.
class RewardVideoAdLoadListener {
public:
    virtual ~RewardVideoAdLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    /// The ad is there and can be shown.
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    /// Its video is on the device as well; follows the load.
    virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

/// The outcome of a full-screen video request.
class FullScreenVideoAdLoadListener {
public:
    virtual ~FullScreenVideoAdLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached(std::shared_ptr<FullScreenVideoAd> ad) = 0;
};

/// The outcome of a splash request: loaded, then rendered (ready to show) or failed to render.
class SplashAdLoadListener {
public:
    virtual ~SplashAdLoadListener() = default;
    virtual void OnSplashLoadFail(int code, const std::string& message) = 0;
    virtual void OnSplashLoadSuccess(std::shared_ptr<SplashAd> ad) = 0;
    virtual void OnSplashRenderSuccess(std::shared_ptr<SplashAd> ad) = 0;
    virtual void OnSplashRenderFail(std::shared_ptr<SplashAd> ad, int code, const std::string& message) = 0;
};

/// The outcome of a banner or feed request.
class FeedAdLoadListener {
public:
    virtual ~FeedAdLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFeedAdLoad(std::shared_ptr<FeedAd> ad) = 0;
};

}  // namespace Reelplot::Engine
