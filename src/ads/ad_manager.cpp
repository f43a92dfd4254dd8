/*
 * Brings the ad manager up: it registers the single instance, settles the "AdConfig" settings,
 * then starts either an ad platform or the manager's own preloading. Control passes from `Awake`
 * to `Start` and `ReadAdConfig`, and on to `OnConfigReady`, at once or from a callback when the
 * file has to be loaded first. `OnConfigReady` also starts the self-check and the optional
 * start-up ad, both as routines that `OnDestroy` stops. If no platform can be made,
 * `usePlatformArchitecture` is cleared and the manager drives the bridge itself.
 */
#include "ads/ad_manager.h"

#include "ads/ad_config_root.h"
#include "ads/ad_platform_config.h"
#include "ads/ad_platform_factory.h"
#include "ads/csj_md_ad_position_id.h"
#include "ads/example.h"
#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <exception>
#include <stdexcept>

namespace Reelplot {
namespace {

constexpr float selfCheckPeriod = 30.0f;
constexpr float startupAdDelay = 3.0f;
constexpr float startupSdkWait = 10.0f;
constexpr float startupSdkPoll = 0.5f;

// Copies the ids only; the test and toast switches stay as they are, and a caller that wants them
// copies them itself.
void CopyIds(const AdPlatformConfigJson& section, AdPlatformConfig& config) {
    config.appId = section.appId;
    config.rewardAdId = section.rewardAdId;
    config.interstitialAdId = section.interstitialAdId;
}

}  // namespace

AdManager* AdManager::Instance() {
    return SingleInstance<AdManager>::FindOrCreate("AdManager");
}

float AdManager::GameTime() {
    return Time().time;
}

void AdManager::Awake() {
    if (!SingleInstance<AdManager>::Register(*this)) {
        // Remembered because `Start` and `OnDestroy` can still be called on the surplus object;
        // both return at once on this flag, leaving the registered manager's set-up alone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void AdManager::Start() {
    if (duplicate)
        return;
    // The bridge decides everything that follows: without it `OnConfigReady` is not reached, so no
    // platform, preloading, self-check or start-up ad is started.
    adExample = FindObjectOfType<Example>();
    if (!adExample) {
        usePlatformArchitecture = false;
        // Without the bridge nothing else comes up; the stored count is still read, so that a day check does not
        // write a count of 0 over it.
        LoadDailyAdCount();
        return;
    }
    ReadAdConfig();
}

void AdManager::OnDestroy() {
    if (duplicate)
        return;
    SingleInstance<AdManager>::Unregister(*this);
    RoutineScheduler::StopAllOf(*this);
    isRewardAdPlaying = false;
    isInterstitialAdPlaying = false;
    isSkipableRewardAdPlaying = false;
    // The start-up routines test this flag before they show anything, so setting it rules out a
    // late welcome-back ad.
    hasShownWelcomeBackAd = true;
}

const AdPlatformConfig& AdManager::PlatformConfig(AdPlatform platform) const {
    switch (platform) {
    case AdPlatform::WeChat: return wechatConfig;
    case AdPlatform::TikTok: return tiktokConfig;
    case AdPlatform::Douyin:
    case AdPlatform::Pangle: break;
    }
    // Pangle shares the Douyin settings here, and so does a value outside the enum.
    return douyinConfig;
}

// ---- Reading "AdConfig" ----

void AdManager::ReadAdConfig() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        ApplyDefaultAdConfig();
        OnConfigReady();
        return;
    }
    // Text that is already at hand is applied at once; only when there is none is the file loaded
    // through a callback.
    std::string text;
    if (config->TryGetConfigFileText(std::string(AD_CONFIG_FILE_NAME), text, std::string(AD_CONFIG_LOCAL_PATH),
                                     false) &&
        !text.empty()) {
        ApplyAdConfigText(text);
        OnConfigReady();
        return;
    }
    // The load may finish after this component is destroyed, so the callback holds a handle and
    // tests it instead of capturing `this`.
    Handle<AdManager> self = this;
    config->LoadConfigFile(std::string(AD_CONFIG_FILE_NAME),
                           ConfigTextSourceCallback([self](const std::string& loaded, bool) {
                               if (!self)
                                   return;
                               // Empty text is what marks a failed load; the callback's bool is
                               // not consulted.
                               if (loaded.empty())
                                   self->ApplyDefaultAdConfig();
                               else
                                   self->ApplyAdConfigText(loaded);
                               self->OnConfigReady();
                           }),
                           std::string());
}

void AdManager::ApplyAdConfigText(const std::string& text) {
    try {
        const JsonResult<AdConfigRoot> root = ParseRecord<AdConfigRoot>(text, JsonReading::Lenient);
        // A parse error is thrown so that it shares the handler below with exceptions. That
        // handler also clears ids already copied, for instance when `SetFromAdConfigJson` throws
        // after the sections were applied.
        if (!root.Ok())
            throw std::runtime_error(root.error);
        // A missing section keeps the empty settings of the start: the document is applied once a run.
        if (root.value.douyin)
            CopyIds(*root.value.douyin, douyinConfig);
        // `*section` tells whether the section is present and `**section` is its record. These two
        // platforms take their switches from the document too, while Douyin takes its ids only.
        for (auto [section, config] :
             {std::pair{&root.value.wechat, &wechatConfig}, std::pair{&root.value.tiktok, &tiktokConfig}}) {
            if (!*section)
                continue;
            CopyIds(**section, *config);
            config->enableTestMode = (*section)->enableTestMode;
            config->forceUnavailableToast = (*section)->showUnavailableToast;
        }
        CSJMDAdPositionId::SetFromAdConfigJson(text);
    } catch (const std::exception& failure) {
        LogManager::Warning(LogTag::Ad, "[AdManager] 解析 AdConfig 失败: {}", failure.what());
        ApplyDefaultAdConfig();
    }
}

void AdManager::ApplyDefaultAdConfig() {
    for (AdPlatformConfig* config : {&douyinConfig, &wechatConfig, &tiktokConfig}) {
        config->appId.clear();
        config->rewardAdId.clear();
        config->interstitialAdId.clear();
    }
    // Test mode alone makes a platform count as configured in `CreatePlatform`. With these
    // defaults WeChat and TikTok are therefore reported as configured, and Douyin, without an app
    // id, is not.
    for (AdPlatformConfig* config : {&wechatConfig, &tiktokConfig}) {
        config->enableTestMode = true;
        config->forceUnavailableToast = false;
    }
}

void AdManager::OnConfigReady() {
    // The day's count is loaded before the platform, the preloading or the start-up ad is started.
    LoadDailyAdCount();
    if (usePlatformArchitecture)
        CreatePlatform();
    if (!usePlatformArchitecture)
        StartAutoPreloading();
    StartRoutine(SelfCheckRoutine());
    if (startupAdType != StartupAdType::None)
        StartRoutine(StartupAdRoutine());
}

// ---- The platform ----

AdPlatformConfig AdManager::MakePlatformSettings() const {
    // Carries no ad ids, just behaviour. The scene's settings are copied by value, so a later
    // change to `maxDailyRewardAdCount` or `allowSkipAndGetReward` does not reach settings already
    // handed over.
    AdPlatformConfig settings;
    settings.autoPreload = true;
    settings.preloadInterval = 1.0f;
    settings.retryDelay = 1.0f;
    settings.minPlayInterval = MIN_PLAY_INTERVAL;
    settings.maxDailyCount = maxDailyRewardAdCount;
    settings.enableDebug = enableEditorLogManager;
    settings.skipRewardedAdCountsAsSuccess = allowSkipAndGetReward;
    settings.enableTestMode = false;
    settings.forceUnavailableToast = false;
    return settings;
}

void AdManager::CreatePlatform() {
    if (autoSelectPlatform) {
        // Douyin needs its app id and at least one ad id: an app id with only an interstitial id
        // counts, a rewarded id without an app id does not.
        const bool douyinSet =
            !douyinConfig.appId.empty() && (!douyinConfig.rewardAdId.empty() || !douyinConfig.interstitialAdId.empty());
        auto configured = [](const AdPlatformConfig& config) {
            return config.enableTestMode || config.forceUnavailableToast || !config.rewardAdId.empty() ||
                   !config.interstitialAdId.empty();
        };
        // The recommendation only decides whether the warning is logged; it does not choose what
        // is created below.
        const AdPlatformType recommended =
            AdPlatformFactory::GetRecommendedPlatform(douyinSet, configured(wechatConfig), configured(tiktokConfig));
        if (recommended == AdPlatformType::Douyin) {
            LogManager::LogWarning("[AdManager] 当前平台不支持抖音广告，自动切换到穿山甲平台");
            LogManager::LogWarning("[AdManager] 当前平台不支持抖音广告，自动切换到穿山甲平台");
        }
    } else if (manualPlatformChoice == AdPlatform::Douyin) {
        LogManager::LogWarning("[AdManager] 当前平台不支持抖音广告，自动切换到穿山甲平台");
        LogManager::LogWarning("[AdManager] 当前平台不支持抖音广告，自动切换到穿山甲平台");
    }
    // Only the Pangle network plays on this build, whichever was recommended or chosen.
    MakePlatform();
    if (!currentPlatform) {
        LogManager::LogError("[AdManager] 错误：创建广告平台失败");
        LogManager::LogError("[AdManager] 创建广告平台失败，回退到旧架构");
        usePlatformArchitecture = false;
        StartAutoPreloading();
    }
}

void AdManager::MakePlatform() {
    std::unique_ptr<IAdPlatform> made =
        AdPlatformFactory::CreatePlatform(AdPlatformType::Pangle, this, adExample.Get());
    // Stored before `Initialize`, so code that runs during the initialisation already finds the
    // new platform in `currentPlatform`. A null result also drops the platform held before.
    currentPlatform = std::move(made);
    if (currentPlatform)
        currentPlatform->Initialize(MakePlatformSettings());
}

// ---- Routines of the start ----

Routine AdManager::SelfCheckRoutine() {
    // Waits first, so the first check comes one full period after the configuration is ready. The
    // loop has no end of its own.
    while (true) {
        co_await WaitSeconds(selfCheckPeriod);
        CheckAndFixDuplicateEvents();
        CheckAndFixAdStates();
        CheckAndFixPreloadStatus();
    }
}

Routine AdManager::StartupAdRoutine() {
    co_await WaitSeconds(startupAdDelay);
    // `ForceSkipWelcomeBackAd` may have been called during the delay; then the SDK is not even
    // waited for.
    if (!hasShownWelcomeBackAd)
        StartRoutine(StartupAdWhenSdkReady());
}

Routine AdManager::StartupAdWhenSdkReady() {
    const float started = GameTime();
    while (true) {
        // Readiness is tested before the time-out, so an SDK that is found ready on a late poll
        // still gets its ad.
        if (IsSdkReady()) {
            if (hasShownWelcomeBackAd)
                co_return;
            ShowStartupAd();
            // Set whatever became of the show: the start-up ad is tried once and not repeated.
            hasShownWelcomeBackAd = true;
            co_return;
        }
        // Strictly greater: with a start at game time 3, a poll at 13 still waits, as 10 is not
        // above 10, and one at 13.5 gives up.
        if (GameTime() - started > startupSdkWait) {
            LogManager::LogWarning("[AdManager] SDK初始化超时，跳过回归广告");
            LogManager::LogWarning("[AdManager] SDK初始化超时，跳过回归广告");
            hasShownWelcomeBackAd = true;
            co_return;
        }
        co_await WaitSeconds(startupSdkPoll);
    }
}

}  // namespace Reelplot
