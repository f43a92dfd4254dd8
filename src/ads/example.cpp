/*
 * Starts the ad network for the game and supplies the cleanup and status helpers that the loading
 * and showing code uses. Awake records the current thread; Start then either initialises the
 * network at once or subscribes InitializeSDK to the consent signal, and OnDestroy takes that
 * subscription back. The thread id and the mediation flag sit in one settings object behind static
 * accessors, so they belong to no single bridge. The flag is read while the start configuration is
 * built, so changing it after InitializeSDK does not alter the configuration already passed on.
 */
#include "ads/example.h"

#include "ads/csj_md_ad_position_id.h"
#include "ads/example_listeners.h"
#include "ads/privacy_consent.h"
#include "engine/base/run_state.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"

namespace Reelplot {

namespace {

// Until Awake has run, mainThreadId is a default id, which equals that of no running thread.
struct BridgeSettings {
    std::thread::id mainThreadId;
    bool useMediation = true;
};

BridgeSettings& Settings() {
    return RunState<BridgeSettings>();
}

/// The start configuration of the network for this game.
Engine::AdSdkConfiguration StartConfiguration() {
    Engine::AdSdkConfiguration configuration;
    configuration.appId = CSJMDAdPositionId::APP_ID();
    configuration.appName = "APP测试媒体";
    configuration.useMediation = Example::UseMediation();
    configuration.debug = true;
    // The network issues the local mediation configuration for an account; this build has none.
    configuration.mediationConfig.customLocalConfig = "";
    // These are literals, so each start sends the same user description; nothing is read from the
    // player or the device.
    Engine::MediationUserInfo& user = configuration.mediationConfig.userInfo;
    user.age = 18;
    user.gender = "male";
    user.channel = "mediation-engine";
    user.subChannel = "mediation-sub-engine";
    user.userId = "mediation-userId-engine";
    user.userValueGroup = "mediation-user-value-engine";
    user.customInfos = {{"customKey", "customValue"}};
    Engine::AdPrivacyConfig& privacy = configuration.privacyConfig;
    privacy.canUsePhoneState = false;
    privacy.canUseLocation = false;
    privacy.latitude = 39.4;
    privacy.longitude = 115.7;
    privacy.mediation = {
        .canUseOaid = false, .limitPersonalAds = false, .programmaticRecommend = false, .forbiddenCaid = false};
    configuration.ageGroup = 0;
    configuration.paid = false;
    configuration.titleBarTheme = 0;
    configuration.keywords = "";
    return configuration;
}

}  // namespace

std::thread::id Example::MainThreadId() {
    return Settings().mainThreadId;
}

bool Example::UseMediation() {
    return Settings().useMediation;
}

void Example::SetUseMediation(bool useMediation) {
    Settings().useMediation = useMediation;
}

void Example::Awake() {
    Settings().mainThreadId = std::this_thread::get_id();
}

void Example::Start() {
    // testMode skips the wait even when no consent is stored.
    if (PrivacyConsent::IsStored() || testMode) {
        InitializeSDK();
        return;
    }
    PrivacyConsent::Agreed().Add(this, &Example::InitializeSDK);
    // Set once and not cleared when the consent arrives, so OnDestroy calls Remove in that case
    // too. After an immediate start it stays false and there is nothing to remove.
    waitingForConsent = true;
}

void Example::OnDestroy() {
    if (waitingForConsent)
        PrivacyConsent::Agreed().Remove(this, &Example::InitializeSDK);
}

// Makes no consent check of its own: Start or the consent signal has settled that, and a direct
// caller must do the same. Init comes first because it hands over the configuration that Start
// works with.
void Example::InitializeSDK() {
    Engine::AdSdk& network = Engine::AdNetwork();
    network.Init(StartConfiguration());
    network.Start(WhileAlive(this, &Example::SdkInitCallback));
}

void Example::SdkInitCallback(bool /*success*/, const std::string& /*message*/) {
    // Nothing waits for this: the ad manager and the ad platform ask whether the network is ready.
}

void Example::DisposeAds() {
    // Generic because the fields hold different ad types. Dispose comes before reset because reset
    // drops only this reference, and others may still share the ad. Empty fields are skipped, so a
    // repeated call does nothing.
    const auto release = [](auto& ad) {
        if (ad)
            ad->Dispose();
        ad.reset();
    };
    release(rewardAd);
    release(skipRewardAd);
    release(fullScreenVideoAd);
    release(bannerAd);
    release(mExpressBannerAd);
    release(feedAd);
    release(mExpressFeedad);
    release(drawFeedAd);
    release(splashAd);
}

std::shared_ptr<Engine::AdEventListener> Example::MakeAdEventListener() {
    return std::make_shared<SampleAdEventListener>(*this);
}

// The log gets the line in any case; the label is optional and shows only the latest one.
void Example::Status(const std::string& line) {
    LogManager::Log(line);
    if (information)
        information->SetText(line);
}

Example::SampleAdEventListener::SampleAdEventListener(Example& bridge) : bridge(&bridge) {}

void Example::SampleAdEventListener::OnAdEvent(const std::string& event, const std::string& detail) {
    if (bridge)
        bridge->Status(fmt::format("[Example] 广告事件: {} ({})", event, detail));
}

}  // namespace Reelplot
