// The bridge's splash ads: the load-and-show splash that the ad manager asks for, the two-step splash, and what
// they tell the ad manager.
#include "ads/ad_manager.h"
#include "ads/csj_md_ad_position_id.h"
#include "ads/example.h"
#include "ads/example_listeners.h"
#include "engine/platform/device.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {

namespace {

/// The ad manager when there is one; the bridge never makes one.
AdManager* ExistingAdManager() {
    return SingleInstance<AdManager>::Find();
}

// Without an ad manager the message goes nowhere, which is why the callers also write their own
// log line.
void ReportError(const std::string& message) {
    if (AdManager* manager = ExistingAdManager())
        manager->OnAdError(message);
}

// Disposes the held splash even if it is on screen, unlike HoldSplash, so it suits a fresh start,
// a failure or a close.
void ReleaseSplash(Example& bridge) {
    if (bridge.splashAd)
        bridge.splashAd->Dispose();
    bridge.splashAd.reset();
}

/// Keeps the newest rendered splash; an older one that is not on screen goes.
void HoldSplash(Example& bridge, std::shared_ptr<Engine::SplashAd> ad) {
    // The identity check keeps a repeated notice for the same ad from disposing the ad that is
    // about to be stored.
    if (bridge.splashAd && bridge.splashAd != ad && !bridge.splashAd->IsShowing())
        bridge.splashAd->Dispose();
    bridge.splashAd = std::move(ad);
}

/// A splash filling the screen: its view in device-independent units, its picture in pixels, with the fallback
/// network of the mediation.
Engine::AdSlot SplashRequest(const std::string& codeId) {
    const Engine::Device::DisplayMetrics screen = Engine::Device::Display();
    // Converts pixels to units of 1/160 inch, with a density of 1 when the device reports no dpi.
    // At 480 dpi the density is 3, so a screen of 1000 by 2000 pixels gives 333.3 by 666.7; adding
    // 0.5 and cutting off the fraction rounds that to 333 by 667. The picture size below stays in
    // pixels.
    const float density = screen.dpi > 0 ? screen.dpi / 160 : 1;
    Engine::MediationAdSlot mediation;
    mediation.scenarioId = "ScenarioId";
    mediation.bidNotify = true;
    mediation.splashFallback = Engine::MediationSplashRequestInfo{
        "pangle", CSJMDAdPositionId::M_SPLASH_BASELINE_APPID(), "", CSJMDAdPositionId::M_SPLASH_BASELINE_ID()};
    return Engine::AdSlot::Builder()
        .SetCodeId(codeId)
        .SetExpressViewAcceptedSize(static_cast<float>(static_cast<int>(screen.width / density + 0.5f)),
                                    static_cast<float>(static_cast<int>(screen.height / density + 0.5f)))
        .SetImageAcceptedSize(screen.width, screen.height)
        .SetMediationAdSlot(mediation)
        .Build();
}

// Used by both kinds of splash load, so a change here affects the two alike.
constexpr int splashTimeoutMilliseconds = 3500;

}  // namespace

// The routine is started right after the request, without waiting for its result, so it has to
// cope with a splash that has not arrived.
void Example::LoadAndShowSplashAd() {
    LoadAndShowSplash(false);
    StartRoutine(AttachCustomSplashListenerRoutine());
}

void Example::LoadAndShowMediationSplashAd() {
    LoadAndShowSplash(true);
}

// The flag chooses only the code id; SplashRequest attaches the same mediation settings in both
// cases.
void Example::LoadAndShowSplash(bool mediation) {
    LogManager::Log("[AdManager] ExampleSplashAd.LoadAndShowSplashAd开始加载开屏广告");
    // Done before the request so that the routine started afterwards does not mistake the previous
    // splash for the new one.
    ReleaseSplash(*this);
    Engine::AdNetwork().LoadSplashAd(
        SplashRequest(mediation ? CSJMDAdPositionId::M_SPLASH_EXPRESS_ID() : CSJMDAdPositionId::CSJ_SPLASH_V_ID()),
        std::make_shared<LoadAndShowSplashListener>(*this), splashTimeoutMilliseconds);
}

/// A splash rendered within a few frames gets the bridge's own listener in place of the one that showed it.
Routine Example::AttachCustomSplashListenerRoutine() {
    co_await WaitFrames(5);
    // Empty when the splash is still loading, has failed or has already been closed. A splash
    // rendered later is unaffected, because OnSplashRenderSuccess attaches a CustomSplashListener
    // itself.
    if (!splashAd) {
        LogManager::LogWarning("[AdManager] splashAd为空，无法设置自定义监听器");
        co_return;
    }
    try {
        splashAd->SetSplashInteractionListener(std::make_shared<CustomSplashListener>(*this));
    } catch (const std::exception& error) {
        LogManager::LogError(fmt::format("[AdManager] 设置自定义监听器失败: {}", error.what()));
    }
    // Also reached when setting the listener failed, as the catch above only logs.
    if (AdManager* manager = ExistingAdManager())
        manager->OnSplashAdLoaded();
}

// Loads without showing: the rendered splash waits in splashAd until ShowSplashAd is called.
void Example::LoadSplashAd() {
    ReleaseSplash(*this);
    Engine::AdNetwork().LoadSplashAd(SplashRequest(CSJMDAdPositionId::CSJ_SPLASH_V_ID()),
                                     std::make_shared<SplashAdLoadListener>(*this), splashTimeoutMilliseconds);
}

void Example::ShowSplashAd() {
    // A missing splash is only logged here; the ad manager hears of failures in the show itself.
    if (!splashAd) {
        LogManager::LogError("[AdManager] 开屏广告未加载，无法显示");
        return;
    }
    try {
        // The listeners go on before the show, because CustomSplashListener is what tells the ad
        // manager that the splash appeared and closed.
        splashAd->SetSplashInteractionListener(std::make_shared<CustomSplashListener>(*this));
        splashAd->SetAdInteractionListener(MakeAdEventListener());
        splashAd->ShowSplashAd();
    } catch (const Engine::AdShowError& error) {
        LogManager::LogError(fmt::format("[AdManager] 开屏广告渲染失败: {}", error.what()));
        // The splash is released before the error is reported, so the manager finds splashAd empty
        // if it reacts by asking for another.
        ReleaseSplash(*this);
        ReportError(std::string("开屏广告渲染失败: ") + error.what());
    }
}

// ---- The load-and-show splash ----

Example::LoadAndShowSplashListener::LoadAndShowSplashListener(Example& bridge) : bridge(&bridge) {}

void Example::LoadAndShowSplashListener::OnSplashLoadFail(int code, const std::string& message) {
    LogManager::LogError(fmt::format("[AdManager] 开屏广告加载失败: {}, {}", code, message));
    // Only the release depends on the bridge; the error is reported even when the bridge is gone,
    // since the manager may still be waiting.
    if (bridge)
        ReleaseSplash(*bridge);
    ReportError("开屏广告加载失败: " + message);
}

// Loaded is not yet showable: the work waits for the render notice.
void Example::LoadAndShowSplashListener::OnSplashLoadSuccess(std::shared_ptr<Engine::SplashAd> /*ad*/) {}

void Example::LoadAndShowSplashListener::OnSplashRenderSuccess(std::shared_ptr<Engine::SplashAd> ad) {
    // Nobody is left to hold or show the ad, so it is disposed instead of stored.
    if (!bridge) {
        ad->Dispose();
        return;
    }
    // Passes a copy of the pointer, not a move, because the ad is still needed for the show below.
    HoldSplash(*bridge, ad);
    // Sent before the show, so the manager learns of the load ahead of NotifyAdShown.
    if (AdManager* manager = ExistingAdManager())
        manager->OnSplashAdLoaded();
    try {
        ad->SetSplashInteractionListener(std::make_shared<CustomSplashListener>(*bridge));
        ad->SetAdInteractionListener(bridge->MakeAdEventListener());
        ad->ShowSplashAd();
    } catch (const Engine::AdShowError& error) {
        LogManager::LogError(fmt::format("[AdManager] 开屏广告渲染失败: {}", error.what()));
        ReleaseSplash(*bridge);
        ReportError(std::string("开屏广告渲染失败: ") + error.what());
    }
}

void Example::LoadAndShowSplashListener::OnSplashRenderFail(std::shared_ptr<Engine::SplashAd> ad, int code,
                                                            const std::string& message) {
    LogManager::LogError(fmt::format("[AdManager] 开屏广告渲染失败: {}, {}", code, message));
    if (ad)
        ad->Dispose();
    // Clears the field only if it holds the failed ad, so a different splash stays. If both are
    // null, the reset changes nothing.
    if (bridge && bridge->splashAd == ad)
        bridge->splashAd.reset();
    ReportError("开屏广告渲染失败: " + message);
}

// ---- The two-step splash ----

Example::SplashAdLoadListener::SplashAdLoadListener(Example& bridge) : bridge(&bridge) {}

void Example::SplashAdLoadListener::OnSplashLoadFail(int code, const std::string& message) {
    LogManager::LogError(fmt::format("[AdManager] 开屏广告加载失败: {}, {}", code, message));
    if (bridge)
        ReleaseSplash(*bridge);
    ReportError("开屏广告加载失败: " + message);
}

void Example::SplashAdLoadListener::OnSplashLoadSuccess(std::shared_ptr<Engine::SplashAd> /*ad*/) {}

void Example::SplashAdLoadListener::OnSplashRenderSuccess(std::shared_ptr<Engine::SplashAd> ad) {
    if (!bridge) {
        ad->Dispose();
        return;
    }
    // Moved, since this path ends with holding the ad; showing it is left to ShowSplashAd.
    HoldSplash(*bridge, std::move(ad));
    if (AdManager* manager = ExistingAdManager())
        manager->OnSplashAdLoaded();
}

void Example::SplashAdLoadListener::OnSplashRenderFail(std::shared_ptr<Engine::SplashAd> /*ad*/, int code,
                                                       const std::string& message) {
    LogManager::LogError(fmt::format("[AdManager] 开屏广告渲染失败: {}, {}", code, message));
    ReportError("开屏广告渲染失败: " + message);
}

// ---- A splash on screen ----

Example::CustomSplashListener::CustomSplashListener(Example& bridge) : bridge(&bridge) {}

// Clicks are not passed on to the ad manager.
void Example::CustomSplashListener::OnSplashAdClicked(int /*type*/) {}

void Example::CustomSplashListener::OnSplashAdShow(int /*type*/) {
    if (AdManager* manager = ExistingAdManager())
        manager->NotifyAdShown();
}

// Serves both splash paths. The ad is released before the manager is told, so whatever the manager
// does in response starts with an empty splashAd. The manager is told even if the bridge is gone.
void Example::CustomSplashListener::OnSplashAdClose(int /*type*/) {
    if (bridge)
        ReleaseSplash(*bridge);
    if (AdManager* manager = ExistingAdManager())
        manager->NotifySplashAdClosed();
}

}  // namespace Reelplot
