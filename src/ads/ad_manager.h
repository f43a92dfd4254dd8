#pragma once

#include "ads/ad_platform.h"
#include "ads/ad_platform_config.h"
#include "ads/ad_state.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Reelplot {

class Example;
class CustomRewardAdInteractionListener;
class CustomSkipableRewardAdInteractionListener;
class CustomInterstitialAdInteractionListener;

/// The one way the game shows ads: rewarded, skippable rewarded, interstitial and splash. Callers learn an ad's
/// outcome only from the events below: a refused request raises `onAdError` and no close event; a shown ad ends
/// with its kind's close event and `onAdClose`; a granted reward raises the kind's reward event, `onRewardGranted`
/// and `onAdSuccess`; a closed interstitial or splash ad raises `onAdSuccess` too.
///
/// In platform mode rewarded and interstitial requests go to an ad platform; in legacy mode the manager drives the
/// ad bridge itself, with its own loading, retries and throttling. Skippable rewarded and splash ads always go
/// through the bridge. A scene without the bridge leaves the manager in legacy mode, idle, for good.
class AdManager : public Component {
public:
    enum class AdPlatform : int { Pangle = 0, Douyin = 1, WeChat = 2, TikTok = 3 };
    enum class StartupAdType : int { None = 0, Splash = 1, Interstitial = 2, Reward = 3 };

    static constexpr float MIN_LOAD_INTERVAL = 1.0f;
    static constexpr float MIN_PLAY_INTERVAL = 2.0f;
    static constexpr float AUTO_RELOAD_DELAY = 1.0f;
    static constexpr int MAX_CONSECUTIVE_FAILURES = 10;
    static constexpr float FAILURE_BACKOFF_DELAY = 3.0f;
    static constexpr float NETWORK_TIMEOUT = 15.0f;
    static constexpr float MIN_REQUEST_INTERVAL = 1.0f;
    static constexpr int MAX_REQUESTS_PER_MINUTE = 10;
    static constexpr float USER_COOLDOWN_TIME = 30.0f;
    static constexpr std::string_view AD_CONFIG_FILE_NAME = "AdConfig";
    static constexpr std::string_view AD_CONFIG_LOCAL_PATH = "GameProduceFiles/Configs/AdConfig";
    static constexpr std::string_view PREF_TODAY_AD_COUNT = "AdManager_TodayRewardAdCount";
    static constexpr std::string_view PREF_LAST_RESET_DATE = "AdManager_LastResetDate";

    // ---- Settings (as the scene sets them) ----
    /// Choose the platform from "AdConfig"; else `manualPlatformChoice`.
    bool autoSelectPlatform = true;
    AdPlatform manualPlatformChoice = AdPlatform::Pangle;
    /// A skipped rewarded video still grants its reward.
    bool allowSkipAndGetReward = true;
    /// Rewarded and skippable rewarded requests play an interstitial instead.
    bool useInterstitialForRewardAd = false;
    /// The ad shown once after start-up, the welcome-back ad.
    StartupAdType startupAdType = StartupAdType::None;
    /// Most rewarded ads per local day; 0 or less means no limit.
    int maxDailyRewardAdCount = 0;
    /// Gold paid whenever a splash ad or a start-up ad closes.
    int WELCOME_BACK_REWARD_AMOUNT = 3;
    /// Handed to the platform as its debug switch.
    bool enableEditorLogManager = true;

    // ---- Events ----
    Event<> onRewardedVideo;
    /// A rewarded video closed, rewarded or not; also on a forced close and an emergency reset.
    Event<> onRewardVideoClose;
    /// Nothing raises it.
    Event<> onFullScreenClose;
    /// A splash ad closed; also on a forced close.
    Event<> onSplashClose;
    Event<> onAdLoaded;
    Event<> onAdShow;
    Event<> onAdClose;
    /// A refused request or a failed, cut short or unrewarded ad, with the toast text or a short reason.
    Event<std::string> onAdError;
    Event<> onRewardGranted;
    Event<> onAdSuccess;
    Event<> onSkipableRewardVideo;
    Event<> onSkipableRewardVideoClose;
    Event<> onInterstitialAdShow;
    Event<> onInterstitialAdClose;
    Event<> onDailyAdCountChanged;

    /// The registered manager, else the one in the scene, else a new persistent object "AdManager".
    static AdManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A rewarded, interstitial or skippable rewarded ad is on screen, whether the manager or the platform shows it.
    bool IsAdPlaying() const;

    bool UsesPlatformArchitecture() const { return usePlatformArchitecture; }
    IAdPlatform* CurrentPlatform() const { return currentPlatform.get(); }
    bool HasShownWelcomeBackAd() const { return hasShownWelcomeBackAd; }
    /// The settings read from "AdConfig" for one of the mini-game platforms (Pangle takes its ids elsewhere).
    const AdPlatformConfig& PlatformConfig(AdPlatform platform) const;

    // ---- Daily limit ----
    bool ShouldShowDailyAdCountHint() const { return maxDailyRewardAdCount > 0; }
    int GetMaxDailyAdCount() const { return maxDailyRewardAdCount; }
    /// -1 without a limit.
    int GetRemainingDailyAdCount();
    int GetTodayAdCount();
    /// "" without a limit.
    std::string GetDailyAdCountHintText();
    void TriggerDailyAdCountChangedEvent() { onDailyAdCountChanged.Raise(); }

    // ---- Request throttling statistics ----
    bool IsUserBehaviorAbnormal();
    std::string GetUserBehaviorStats();
    void ResetUserBehaviorStats();

    // ---- Rewarded and skippable rewarded ads ----
    void ShowRewardAd();
    void ShowSkipableRewardAd();
    void LoadRewardAd();
    /// Pays gold, thanks the player and raises `onRewardGranted` once the gold arrived.
    void GrantReward(int amount);
    bool IsRewardAdLoaded() const;
    bool IsRewardAdReadyToPlay() const { return IsRewardAdLoaded(); }
    bool IsSkipableRewardAdLoaded() const { return IsRewardAdLoaded(); }
    bool IsSkipableRewardAdReadyToPlay() const { return IsRewardAdLoaded(); }
    bool IsRewardAdLoading() const;
    bool IsRewardAdAvailable() const;
    bool IsRewardAdUiClickable() const;
    std::string GetRewardAdStatus() const;

    // ---- Interstitial, splash and welcome-back ads ----
    void ShowInterstitialAd();
    bool IsInterstitialAdLoaded() const;
    bool IsInterstitialAdReadyToPlay() const { return IsInterstitialAdLoaded(); }
    void LoadAndShowSplashAd();
    bool IsSplashAdLoaded() const;
    /// What the bridge reports of its splash ads.
    void NotifyAdShown();
    void OnSplashAdLoaded();
    void OnAdError(const std::string& message);
    void NotifySplashAdClosed();
    /// Ends every ad at once and raises the close events, whatever plays.
    void ForceCloseAd();
    void ForceSkipWelcomeBackAd() { hasShownWelcomeBackAd = true; }
    /// What a mini-game host reports; heard only while the TikTok platform is in use.
    void OnTikTokRewardedClose(const std::string& result);
    void OnTikTokRewardedError(const std::string& message);
    void OnTikTokInterstitialClose(const std::string& result);
    void OnTikTokInterstitialError(const std::string& message);

    // ---- Platform choice ----
    AdPlatform GetCurrentAdPlatform() const;
    void SetAdPlatform(AdPlatform platform);
    std::string GetPlatformStatus() const;
    std::string GetPlatformDiagnostic() const;

    // ---- Self-check, repairs and reports ----
    void CheckAndFixDuplicateEvents();
    void CheckAndFixAdStates();
    void CheckAndFixPreloadStatus();
    void ResetAndRestartRewardAdPreload();
    void ResetRewardAdRetryCount() { rewardAdState.loadAttempts = 0; }
    int GetRewardAdRetryCount() const { return rewardAdState.loadAttempts; }
    bool IsRewardAdRetrying() const { return rewardAdState.loadAttempts > 0; }
    void ResetAdFailureState();
    void ForcePreloadRewardAd();
    void ForceResetRewardAdState();
    void ManualResetRewardAd() { ForceResetRewardAdState(); }
    void ForceResetAllAdStates();
    void EmergencyResetRewardAd();
    void DelayedCheckRewardAdState();
    bool CheckAdConfiguration();
    std::string GetAdFailureDiagnosis() const;
    std::string GetPreloadStatus() const;
    std::string GetDetailedAdStatus() const;
    std::string GetRewardAdPreloadStatus() const;

private:
    friend class CustomRewardAdInteractionListener;
    friend class CustomSkipableRewardAdInteractionListener;
    friend class CustomInterstitialAdInteractionListener;

    /// What the throttle remembers of one kind of request.
    struct RequestRecord {
        float lastRequestTime = 0;
        std::deque<float> requestTimes;
        bool inCooldown = false;
        float cooldownEndTime = 0;
    };

    /// The bridge's two slots that the manager keeps loaded in legacy mode.
    enum class AdKind { Reward, Interstitial };

    /// One slot of the bridge as the manager loads it: the state it keeps and the texts its loads log.
    struct LoadedSlot {
        bool AdManager::*loading;
        AdState AdManager::*state;
        RoutineHandle AdManager::*preloadRoutine;
        bool (AdManager::*holds)() const;
        void (AdManager::*dispose)();
        void (AdManager::*requestLoad)();
        std::string_view preloadFailedLog;
        std::string_view reloadFailedLog;
        std::string_view reloadFailedError;
        std::string_view timeoutLog;
        std::string_view failedLog;
        std::string_view failedError;
    };

    /// One kind of ad that the manager plays through the bridge itself: its slot, its state, its events and its log
    /// texts. The steps that the kinds share are written once, over this.
    struct ShownKind {
        AdKind slot;
        bool AdManager::*playing;
        AdState AdManager::*state;
        void (AdManager::*attachAndShow)();
        /// Raised with `onRewardGranted` and `onAdSuccess`; null for a kind that grants nothing.
        Event<> AdManager::*rewardEvent;
        Event<> AdManager::*closeEvent;
        std::string_view throttleKind;
        std::string_view throttledLog;
        /// The interstitial's refusal has always been logged twice.
        int throttledLogTimes;
        std::string_view busyLog;
        std::string_view tooSoonLog;
        /// Empty for a kind that is played whatever the platform.
        std::string_view douyinLog;
        std::string_view missingAdLog;
        std::string_view showFailedLog;
        // The same kind shown by a platform.
        /// Raised before `onAdShow`; null for none.
        Event<> AdManager::*platformShowEvent;
        bool platformCloseSucceeds;
        std::array<std::string_view, 2> platformErrorLogs;
    };

    static const LoadedSlot rewardSlot;
    static const LoadedSlot interstitialSlot;
    static const ShownKind rewardedKind;
    static const ShownKind skipableRewardedKind;
    static const ShownKind interstitialKind;
    static const LoadedSlot& Slot(AdKind kind);

    // Start-up and configuration.
    void ReadAdConfig();
    void ApplyAdConfigText(const std::string& text);
    void ApplyDefaultAdConfig();
    void OnConfigReady();
    void CreatePlatform();
    void MakePlatform();
    AdPlatformConfig MakePlatformSettings() const;
    Routine SelfCheckRoutine();
    Routine StartupAdRoutine();
    Routine StartupAdWhenSdkReady();
    void ShowStartupAd();
    bool IsSdkReady() const;

    // Daily limit and throttling.
    void LoadDailyAdCount();
    void ResetDailyAdCount();
    bool HasReachedDailyLimit();
    void IncrementDailyAdCount();
    void CheckDay();
    bool IsUserRequestValid(const std::string& kind);
    void RefuseDailyLimit(std::string_view logLine);

    // What the requests of every kind refuse alike; each answers true when it refused.
    bool RefuseRequest(const ShownKind& kind);
    bool RefuseWhileAdPlays(std::string_view logLine);
    bool RefuseIfPlayedRecently(const ShownKind& kind);
    void RefuseUnavailable(std::string_view errorLog);
    void RefuseUnavailablePlatform();
    void TellPlatformUnavailable();
    void TellLoadTimedOut(std::string_view logLine);

    // A show, whichever kind it is.
    void PlayThroughBridge(const ShownKind& kind);
    /// Plays the kind's ad when the bridge holds one; else refuses and answers false.
    bool PlayOrRefuse(const ShownKind& kind);
    /// Counts the rewarded ad and raises the kind's reward events.
    void GrantVideoReward(const ShownKind& kind);
    /// Clears the kind's playing flag and drops its ad object.
    void EndShow(const ShownKind& kind);
    /// Raises the kind's close event and `onAdClose`, and schedules the reload of its slot.
    void ReportShowClosed(const ShownKind& kind);
    AdCallbacks PlatformCallbacks(const ShownKind& kind);

    // Rewarded ads.
    void ShowRewardAdThroughPlatform();
    Routine WaitForPlatformRewardAd();
    Routine WaitForLegacyRewardAd();
    void StartRewardAdWait(Routine wait);
    void ShowPlatformRewardAd();

    // Interstitial and splash ads.
    void ShowInterstitialAdThroughPlatform();
    void GrantWelcomeBackReward();
    void AddWelcomeBackHandler(Event<> AdManager::*closeEvent);
    Routine SplashGuardRoutine();

    // Preloading and retries.
    bool PassesLoadGuards(const LoadedSlot& slot);
    void StartAutoPreloading();
    void RestartPreloading(AdKind kind);
    Routine PreloadRoutine(AdKind kind);
    /// A load into the kind's slot; a reload logs its failure with texts of its own.
    void LoadAd(AdKind kind, bool isReload = false);
    Routine LoadWatchRoutine(AdKind kind);
    void OnLoadSucceeded(AdKind kind);
    void OnLoadFailed(AdKind kind, const std::string& error);
    void ScheduleReload(AdKind kind);
    Routine DelayedReloadRoutine(AdKind kind);
    Routine DelayedCheckRoutine();
    void ClearFailureBackoff();
    std::string FailureReportLines(float now) const;
    std::string LoadReportLines(float now) const;
    std::string PreloadReportLines(float now) const;
    // What the bridge and the ad network do for the manager.
    void AttachAndShowRewardAd();
    void AttachAndShowSkipableRewardAd();
    void AttachAndShowInterstitialAd();
    void RequestRewardAdLoad();
    void RequestInterstitialAdLoad();
    void RequestSplashLoadAndShow();
    void RequireBridge() const;
    /// Drops the bridge's ad object of that slot, if any.
    void DisposeRewardAd();
    void DisposeInterstitialAd();
    void DisposeSplashAd();
    bool BridgeHoldsRewardAd() const;
    bool BridgeHoldsInterstitialAd() const;
    bool BridgeHoldsSplashAd() const;
    bool BridgeHolds(AdKind kind) const;
    /// The manager's own flags; `IsAdPlaying` adds the platform's.
    bool IsManagerAdPlaying() const;
    bool IsRewardAdOnScreen() const;
    bool IsSplashAdOnScreen() const;
    bool IsInterstitialAdOnScreen() const;
    /// `IsAdPlaying`, once the state of an ad that is no longer on screen has been dropped.
    bool IsAdStillPlaying();
    /// Clears the manager's playing flags and the platform's playing state, for an ad that is gone.
    void ClearPlayingState();
    static float GameTime();

    Handle<Example> adExample;
    std::unique_ptr<IAdPlatform> currentPlatform;
    bool usePlatformArchitecture = true;
    AdState rewardAdState;
    AdState skipableRewardAdState;
    AdState interstitialAdState;
    bool autoPreloadEnabled = true;
    bool isRewardAdLoading = false;
    bool isInterstitialAdLoading = false;
    bool isRewardAdPlaying = false;
    bool isInterstitialAdPlaying = false;
    bool isSkipableRewardAdPlaying = false;
    int consecutiveFailures = 0;
    float lastFailureTime = 0;
    bool isInFailureBackoff = false;
    bool hasShownWelcomeBackAd = false;
    std::map<std::string, RequestRecord> requestRecords;
    int todayRewardAdCount = 0;
    std::string lastResetDate;
    AdPlatformConfig douyinConfig;
    AdPlatformConfig wechatConfig;
    AdPlatformConfig tiktokConfig;
    RoutineHandle rewardPreloadRoutine;
    RoutineHandle interstitialPreloadRoutine;
    RoutineHandle rewardWaitRoutine;
    bool duplicate = false;
};

}  // namespace Reelplot
