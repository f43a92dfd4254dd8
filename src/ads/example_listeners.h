#pragma once

#include "ads/example.h"
#include "engine/adsdk/ad_listeners.h"

#include <memory>
#include <string>

// What the bridge listens to. Each listener keeps a weak handle of the bridge, so a notice that arrives after the
// bridge is gone changes nothing.
namespace Reelplot {

/// The load notices of the bridge's own two-step splash; its failures reach the ad manager.
class Example::SplashAdLoadListener : public Engine::SplashAdLoadListener {
public:
    explicit SplashAdLoadListener(Example& bridge);
    void OnSplashLoadFail(int code, const std::string& message) override;
    void OnSplashLoadSuccess(std::shared_ptr<Engine::SplashAd> ad) override;
    void OnSplashRenderSuccess(std::shared_ptr<Engine::SplashAd> ad) override;
    void OnSplashRenderFail(std::shared_ptr<Engine::SplashAd> ad, int code, const std::string& message) override;

private:
    Handle<Example> bridge;
};

/// What a splash on screen does, for the ad manager: shown, and closed (the ad is then released).
class Example::CustomSplashListener : public Engine::SplashAdInteractionListener {
public:
    explicit CustomSplashListener(Example& bridge);
    void OnSplashAdClicked(int type) override;
    void OnSplashAdShow(int type) override;
    void OnSplashAdClose(int type) override;

private:
    Handle<Example> bridge;
};

/// The load-and-show splash: shows the ad once it is rendered, and tells the ad manager every step, failures
/// included, so that nobody waits for a splash that never comes.
class Example::LoadAndShowSplashListener : public Engine::SplashAdLoadListener {
public:
    explicit LoadAndShowSplashListener(Example& bridge);
    void OnSplashLoadFail(int code, const std::string& message) override;
    void OnSplashLoadSuccess(std::shared_ptr<Engine::SplashAd> ad) override;
    void OnSplashRenderSuccess(std::shared_ptr<Engine::SplashAd> ad) override;
    void OnSplashRenderFail(std::shared_ptr<Engine::SplashAd> ad, int code, const std::string& message) override;

private:
    Handle<Example> bridge;
};

/// Lands a loaded rewarded video in `rewardAd`; a failed load is only reported.
class Example::RewardLoadListener : public Engine::RewardVideoAdLoadListener {
public:
    explicit RewardLoadListener(Example& bridge);
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override;
    void OnRewardVideoCached(std::shared_ptr<Engine::RewardVideoAd> ad) override;

private:
    Handle<Example> bridge;
};

/// Lands a loaded full-screen video in `fullScreenVideoAd`; a failed load is only reported.
class Example::FullScreenLoadListener : public Engine::FullScreenVideoAdLoadListener {
public:
    explicit FullScreenLoadListener(Example& bridge);
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> ad) override;
    void OnFullScreenVideoCached(std::shared_ptr<Engine::FullScreenVideoAd> ad) override;

private:
    Handle<Example> bridge;
};

/// A rewarded video shown from the demonstration entries: reports its course, and releases the ad as it ends.
class Example::SampleRewardListener : public Engine::RewardAdInteractionListener {
public:
    SampleRewardListener(Example& bridge, std::shared_ptr<Engine::RewardVideoAd> ad);
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoSkip() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;

private:
    void Release();

    Handle<Example> bridge;
    std::weak_ptr<Engine::RewardVideoAd> ad;
};

/// The same for a full-screen video.
class Example::SampleFullScreenListener : public Engine::FullScreenVideoAdInteractionListener {
public:
    SampleFullScreenListener(Example& bridge, std::shared_ptr<Engine::FullScreenVideoAd> ad);
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnSkippedVideo() override;

private:
    void Release();

    Handle<Example> bridge;
    std::weak_ptr<Engine::FullScreenVideoAd> ad;
};

/// Lands a loaded banner or feed in its field; a failed load is only reported.
class Example::FeedLoadListener : public Engine::FeedAdLoadListener {
public:
    FeedLoadListener(Example& bridge, FeedSlot slot);
    void OnError(int code, const std::string& message) override;
    void OnFeedAdLoad(std::shared_ptr<Engine::FeedAd> ad) override;

private:
    Handle<Example> bridge;
    FeedSlot slot;
};

/// A banner or feed on screen: reports its course, and releases the ad once dismissed.
class Example::SampleFeedListener : public Engine::FeedAdInteractionListener {
public:
    SampleFeedListener(Example& bridge, FeedSlot slot, std::shared_ptr<Engine::FeedAd> ad);
    void OnAdShow() override;
    void OnAdClicked() override;
    void OnAdClose() override;

private:
    Handle<Example> bridge;
    FeedSlot slot;
    std::weak_ptr<Engine::FeedAd> ad;
};

/// Reports everything an ad does.
class Example::SampleAdEventListener : public Engine::AdEventListener {
public:
    explicit SampleAdEventListener(Example& bridge);
    void OnAdEvent(const std::string& event, const std::string& detail) override;

private:
    Handle<Example> bridge;
};

}  // namespace Reelplot
