/*
 * Plays ads for story choices, deaths, tips and the speed unlock, and tells the caller how each
 * request ended. Apart from video nodes, requests go through StartGuardedRequest, which registers
 * the outcome callbacks, starts a time-out and then plays the ad. One request is pending at a
 * time: a success, an error or the time-out clears it before the caller's callback runs, and a new
 * request replaces the old one. The entry points differ in what they grant and in which callback a
 * failure leads to.
 */
#include "ads/ad_integration_service.h"

#include "ads/ad_manager.h"
#include "engine/base/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/variable_ports.h"
#include "story/video_node.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace Reelplot {

namespace {

/// The node's own ad type, in lower case; "rewarded" for a node without one or of a kind that has none.
std::string NodeAdType(const BaseNode& node) {
    const std::string* adType = nullptr;
    if (const auto* choice = dynamic_cast<const ChoiceNode*>(&node))
        adType = &choice->adType;
    else if (const auto* card = dynamic_cast<const CardNode*>(&node))
        adType = &card->adType;
    else if (const auto* video = dynamic_cast<const VideoNode*>(&node))
        adType = &video->adType;
    return adType && !adType->empty() ? Engine::ToLower(*adType) : std::string("rewarded");
}

// Calling an empty std::function throws, so optional callbacks go through this test.
void Call(const AdIntegrationService::Callback& callback) {
    if (callback)
        callback();
}

}  // namespace

void AdIntegrationService::OnDisable() {
    // Also stops the time-out, so a request cut off by disabling is not settled by it later.
    CleanupAdCallbacks();
}

// ---- Requests ----

void AdIntegrationService::PlayChoiceAd(std::shared_ptr<const BaseNode> node, std::string targetNodeId,
                                        Callback onSuccess, Callback onFailed) {
    LogManager::Log("[StoryChoiceCleanup] PlayChoiceAd|start node=" + (node ? node->nodeId : std::string()) +
                        " target=" + targetNodeId,
                    LogTag::StoryPlayer);
    if (!node) {
        LogManager::LogError("广告服务：节点为空，无法播放广告");
        Call(onFailed);
        return;
    }
    const std::string adType = NodeAdType(*node);
    if (!AdManager::Instance()) {
        LogManager::LogError("广告服务：AdManager 不存在");
        Call(onFailed);
        return;
    }
    if (dynamic_cast<const VideoNode*>(node.get())) {
        // A video node's clip does not wait for its ad.
        try {
            // Played outside the guarded request: no time-out runs, no gold is granted and neither
            // OnAdSuccess nor OnAdFailed is raised. A standard exception is logged and the story
            // still goes on through onSuccess.
            PlayAdByType(adType);
        } catch (const std::exception& failure) {
            LogManager::LogError(std::string("【广告服务】VideoNode 发起广告异常，忽略并继续剧情: ") + failure.what(),
                                 LogTag::StoryPlayer);
        }
        Call(onSuccess);
        return;
    }

    // Shared by the success and error callbacks, which run after this method's locals may be gone.
    auto context = std::make_shared<AdContext>();
    context->NodeId = node->nodeId;
    context->TargetNodeId = std::move(targetNodeId);
    context->AdType = adType;
    context->RewardAmount = goldReward;
    StartGuardedRequest(
        [this, context, onSuccess] {
            LogManager::Log("[StoryChoiceCleanup] PlayChoiceAd|successCallback node=" + context->NodeId +
                                " target=" + context->TargetNodeId,
                            LogTag::StoryPlayer);
            context->IsSuccess = true;
            // Listeners hear of the success first, then the gold is requested, and the story moves
            // on last.
            OnAdSuccess.Raise(*context);
            // The amount granted comes from the global config, and 0 or less grants nothing; the
            // context's RewardAmount plays no part here.
            if (GameGlobalConfig::IsCurrencyAdRewardEnabled() && GameGlobalConfig::CurrencyAdRewardAmount() > 0)
                GrantReward(GameGlobalConfig::CurrencyAdRewardAmount());
            Call(onSuccess);
        },
        [this, context, onFailed](const std::string&) {
            // Runs for a reported error. The time-out calls onFailed directly and does not raise
            // OnAdFailed.
            context->IsSuccess = false;
            OnAdFailed.Raise(*context);
            Call(onFailed);
        },
        onFailed, [this, adType] { PlayAdByType(adType); });
}

// A death must not block the game, so an error, a time-out or a missing manager leads to onSuccess
// as well. The coins are granted only when the ad succeeds.
void AdIntegrationService::PlayDeathAd(DeathAdType deathAdType, Callback onSuccess) {
    AdManager* manager = AdManager::Instance();
    if (!manager) {
        LogManager::LogError("广告服务：AdManager 不存在，直接回调继续游戏");
        Call(onSuccess);
        return;
    }
    StartGuardedRequest(
        [this, onSuccess] {
            GrantReward(deadRewardCoin);
            Call(onSuccess);
        },
        [onSuccess](const std::string&) { Call(onSuccess); }, onSuccess,
        [this, deathAdType] {
            if (AdManager* current = AdManager::Instance())
                PlayDeathAdByKind(*current, deathAdType);
        });
}

// Falls back to a splash ad whenever the wanted kind cannot play. An interstitial that is loaded
// but not ready, for example, logs IsLoaded true and IsReady false and gives way to the splash.
void AdIntegrationService::PlayDeathAdByKind(AdManager& manager, DeathAdType deathAdType) {
    switch (deathAdType) {
    case DeathAdType::Interstitial: {
        const bool loaded = manager.IsInterstitialAdLoaded();
        const bool ready = manager.IsInterstitialAdReadyToPlay();
        if (loaded && ready) {
            manager.ShowInterstitialAd();
            return;
        }
        LogManager::LogWarning("广告服务：插屏广告未就绪，播放Splash广告(死亡)");
        LogManager::LogWarning(
            fmt::format("  - 原因: IsLoaded={}, IsReady={}", Engine::FormatBool(loaded), Engine::FormatBool(ready)));
        Engine::WriteLog(Engine::LogKind::Warning, "广告服务：插屏广告未就绪，播放Splash广告(死亡)");
        Engine::WriteLog(Engine::LogKind::Warning, fmt::format("  - IsLoaded: {}, IsReady: {}",
                                                               Engine::FormatBool(loaded), Engine::FormatBool(ready)));
        manager.LoadAndShowSplashAd();
        return;
    }
    case DeathAdType::Splash: manager.LoadAndShowSplashAd(); return;
    case DeathAdType::Rewarded:
        if (manager.IsSkipableRewardAdLoaded() && manager.IsSkipableRewardAdReadyToPlay())
            manager.ShowSkipableRewardAd();
        else
            manager.LoadAndShowSplashAd();
        return;
    }
    // Every named case returns, so this is reached only by a value outside the three, such as a
    // bad number cast to the enum.
    LogManager::LogWarning(
        fmt::format("广告服务：死亡广告类型未知: {}，使用默认Splash广告", static_cast<int>(deathAdType)));
    manager.LoadAndShowSplashAd();
}

void AdIntegrationService::PlayTipAd(std::string adType, Callback onSuccess, Callback onFailed) {
    StartGoldRequest(std::move(onSuccess), std::move(onFailed),
                     [this, adType = std::move(adType)] { PlayAdByType(adType); });
}

void AdIntegrationService::PlaySpeedUnlockAd(Callback onSuccess, Callback onFailed) {
    StartGoldRequest(std::move(onSuccess), std::move(onFailed), [] {
        if (AdManager* manager = AdManager::Instance())
            manager->ShowRewardAd();
    });
}

// The shared path for tips and the speed unlock: success grants goldReward before onSuccess, while
// an error, a time-out or a missing manager calls onFailed and grants nothing.
void AdIntegrationService::StartGoldRequest(Callback onSuccess, Callback onFailed, Callback play) {
    if (!AdManager::Instance()) {
        LogManager::LogError("广告服务：AdManager 不存在");
        Call(onFailed);
        return;
    }
    StartGuardedRequest(
        [this, onSuccess] {
            GrantReward(goldReward);
            Call(onSuccess);
        },
        [onFailed](const std::string&) { Call(onFailed); }, onFailed, std::move(play));
}

// Letter case does not matter, so "Splash" matches "splash". Both "fullscreen" and an unknown or
// empty type show the rewarded ad.
void AdIntegrationService::PlayAdByType(std::string adType) {
    LogManager::Log("【广告服务】PlayAdByType 调用，类型: " + adType, LogTag::StoryPlayer);
    AdManager* manager = AdManager::Instance();
    if (!manager)
        return;
    const std::string type = Engine::ToLower(adType);
    if (type == "splash") {
        LogManager::Log("【广告服务】调用 LoadAndShowSplashAd", LogTag::StoryPlayer);
        manager->LoadAndShowSplashAd();
    } else if (type == "fullscreen") {
        LogManager::Log("【广告服务】调用 ShowRewardAd (fullscreen)", LogTag::StoryPlayer);
        manager->ShowRewardAd();
    } else if (type == "skipable_rewarded") {
        LogManager::Log("【广告服务】调用 ShowSkipableRewardAd", LogTag::StoryPlayer);
        manager->ShowSkipableRewardAd();
    } else {
        LogManager::Log("【广告服务】调用 ShowRewardAd (rewarded/default)", LogTag::StoryPlayer);
        manager->ShowRewardAd();
    }
}

// Does not hand the result back: callers carry on without learning whether the gold was added, and
// the player sees the toast only if it was. With no GoldOwner registered, nothing is granted.
void AdIntegrationService::GrantReward(int amount) {
    GoldOwner* gold = Port<GoldOwner>::Get();
    if (!gold)
        return;
    gold->AddGold(amount, [amount](bool succeeded, int) {
        if (succeeded)
            ToastManager::Show(fmt::format("感谢观看广告，获得{}金币", amount));
        else
            LogManager::LogError("广告服务：发放奖励失败");
    });
}

// ---- The pending request ----

void AdIntegrationService::StartGuardedRequest(Callback onSuccess, ErrorCallback onError, Callback onTimeout,
                                               Callback play) {
    // Clears the previous request and its time-out first, so its late outcome cannot be mixed up
    // with the new one.
    CleanupAdCallbacks();
    if (!AdManager::Instance())
        return;
    // Marks this request for its time-out routine. If request 4 is followed by request 5, a
    // routine still holding 4 sees the mismatch and ends without touching request 5.
    const std::uint64_t request = ++requestSerial;
    // A rewarded ad that closes while its request still waits paid nothing; without hearing that, the story would
    // wait for the time-out, as an early close of a skippable ad raises no error.
    pendingAd.Begin(
        this,
        [this, onSuccess] {
            // Clean up before calling back: onSuccess may start another ad, and a clean-up after
            // it would cancel that new request.
            CleanupAdCallbacks();
            onSuccess();
        },
        [this, onError](std::string message) {
            CleanupAdCallbacks();
            onError(message);
        });
    // The callbacks and the time-out are both in place before play runs, so an ad that fails at
    // once is still heard and its time-out can be stopped.
    currentAdTimeoutRoutine = StartRoutine(AdTimeoutRoutine(request, std::move(onTimeout)));
    play();
}

Routine AdIntegrationService::AdTimeoutRoutine(std::uint64_t request, Callback onTimeout) {
    co_await WaitRealSeconds(AdTimeoutSeconds);
    if (request != requestSerial)
        co_return;
    // The handle is emptied first because CleanupAdCallbacks would otherwise stop the very routine
    // that is running, before it reaches onTimeout.
    currentAdTimeoutRoutine = {};
    CleanupAdCallbacks();
    Call(onTimeout);
}

void AdIntegrationService::CleanupAdCallbacks() {
    pendingAd.Cancel();
    if (currentAdTimeoutRoutine) {
        // Empties the field before stopping the routine, so a repeated clean-up finds nothing left
        // to stop.
        const RoutineHandle running = std::exchange(currentAdTimeoutRoutine, {});
        StopRoutine(running);
    }
}

}  // namespace Reelplot
