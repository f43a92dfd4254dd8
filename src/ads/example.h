#pragma once

#include "engine/adsdk/ad_sdk.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <memory>
#include <string>
#include <thread>

namespace Reelplot {

namespace Engine {
class Text;
}  // namespace Engine

/// The bridge to the ad network: starts it once the player has accepted the privacy policy, holds the ads it has
/// loaded (the ad manager and the ad platform read and empty these fields), loads and shows each format, and tells
/// the ad manager what a splash ad does. Placed in the game scene; without it the game shows no ads.
class Example : public Component {
public:
    class SplashAdLoadListener;
    class CustomSplashListener;

    /// A status label of a demonstration screen; the loading and showing entries write their lines into it.
    Handle<Text> information;

    // The loaded ads, empty while nothing of that format is loaded.
    std::shared_ptr<Engine::FeedAd> bannerAd;
    std::shared_ptr<Engine::FeedAd> mExpressBannerAd;
    std::shared_ptr<Engine::SplashAd> splashAd;
    std::shared_ptr<Engine::FeedAd> mExpressFeedad;
    std::shared_ptr<Engine::FeedAd> feedAd;
    std::shared_ptr<Engine::FeedAd> drawFeedAd;
    /// The game's interstitial.
    std::shared_ptr<Engine::FullScreenVideoAd> fullScreenVideoAd;
    /// The rewarded video; the skippable rewarded ad of the ad manager plays it too.
    std::shared_ptr<Engine::RewardVideoAd> rewardAd;
    /// A second rewarded slot, only ever released.
    std::shared_ptr<Engine::RewardVideoAd> skipRewardAd;

    /// Start the network without waiting for the privacy consent. A setting of the scene.
    bool testMode = false;

    /// The thread that made the bridge, for the status lines.
    static std::thread::id MainThreadId();
    /// Whether the network is started with mediation (true).
    static bool UseMediation();
    static void SetUseMediation(bool useMediation);

    /// Starts the network; normally reached through the privacy consent only.
    void InitializeSDK();
    /// The network's start notice.
    void SdkInitCallback(bool success, const std::string& message);

    /// The splash the ad manager asks for: loaded, shown as soon as it is rendered, and reported to the manager.
    void LoadAndShowSplashAd();
    /// Releases and empties every ad field.
    void DisposeAds();

    // Rewarded videos. Each load releases the ad held first; the loaded ad lands in `rewardAd`.
    void LoadRewardAd();
    void LoadSkipRewardAd();
    void LoadMediationRewardAd();
    void LoadMediationSkipRewardAd();
    /// Shows `rewardAd` with the sample listeners; without one only logs.
    void ShowRewardAd();
    void ShowMediationRewardAd();
    void ShowSkipRewardAd();
    void ShowMediationSkipRewardAd();

    // Full-screen videos, into `fullScreenVideoAd`.
    void LoadFullScreenVideoAd();
    void LoadMediationFullScreenVideoAd();
    void ShowFullScreenVideoAd();
    void ShowMediationFullScreenVideoAd();

    // The bridge's own two-step splash, which reports its failures to the ad manager.
    void LoadSplashAd();
    void ShowSplashAd();
    /// The load-and-show splash with mediation, without the listener routine of `LoadAndShowSplashAd`.
    void LoadAndShowMediationSplashAd();

    // Banners and feeds, each into its own field; a show releases the ad once the player dismisses it.
    void LoadNativeBannerAd();
    void ShowNativeBannerAd();
    void LoadExpressBannerAd();
    void LoadMediationBannerAd();
    void ShowExpressBannerAd();
    void ShowMediationBannerAd();
    void LoadExpressFeedAd();
    void ShowExpressFeedAd();
    void LoadFeedAd();
    void LoadMediationFeedAd();
    void ShowFeedAd();
    void ShowMediationFeedAd();
    void LoadMediationDrawFeedAd();
    void ShowMediationDrawFeedAd();

    /// A listener that reports everything an ad does to the log and the status label; callers that show an ad
    /// attach it beside their own.
    std::shared_ptr<Engine::AdEventListener> MakeAdEventListener();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    class SampleRewardListener;
    class SampleFullScreenListener;
    class SampleAdEventListener;
    class RewardLoadListener;
    class FullScreenLoadListener;
    class LoadAndShowSplashListener;
    class FeedLoadListener;
    class SampleFeedListener;
    using FeedSlot = std::shared_ptr<Engine::FeedAd> Example::*;

    void LoadReward(bool mediation);
    void ShowReward();
    void LoadFullScreen(bool mediation);
    void ShowFullScreen();
    void LoadAndShowSplash(bool mediation);
    void LoadFeed(FeedSlot slot, Engine::FeedAdFormat format, const std::string& codeId);
    void ShowFeed(FeedSlot slot);
    Routine AttachCustomSplashListenerRoutine();
    void Status(const std::string& line);

    bool waitingForConsent = false;
};

}  // namespace Reelplot
