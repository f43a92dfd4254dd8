/*
 * Connects two buttons to the ad manager and shows its events as short status messages. A rewarded
 * request starts a load and then polls frame by frame until the video can be shown or the wait
 * runs out. Messages go through `ShowStatus`, which stops the component's running routines, so a
 * routine that must survive has to be started after it.
 */
#include "ads/ad_test_ui.h"

#include "ads/ad_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"

namespace Reelplot {

namespace {

// Counted in frames, so the wait lasts about one second at 60 frames per second and two at 30.
constexpr int RewardAdWaitFrames = 60;

}  // namespace

void AdTestUI::Start() {
    // All four references are needed; with one missing, neither the buttons nor the manager's
    // events are connected.
    if (!splashAdButton || !rewardAdButton || !statusText || !statusPanel) {
        LogManager::LogError("[AdTestUI] 请确保所有UI引用都已设置");
        return;
    }
    splashAdButton->onClick.Add(this, [this] { OnSplashAdButtonClicked(); });
    rewardAdButton->onClick.Add(this, [this] { OnRewardAdButtonClicked(); });
    statusPanel->SetActive(false);
    AdManager* manager = AdManager::Instance();
    if (!manager)
        return;
    // Remembers which manager holds the listeners, so that `OnDestroy` removes them from that one,
    // whatever `Instance` returns by then.
    subscribedManager = manager;
    manager->onSplashClose.Add(this, [this] { ShowStatus("开屏广告已关闭"); });
    manager->onRewardVideoClose.Add(this, [this] { ShowStatus("激励视频已关闭"); });
    manager->onAdError.Add(this, [this](const std::string& message) { ShowStatus("广告错误: " + message); });
    manager->onAdLoaded.Add(this, [this] { ShowStatus("广告加载完成"); });
}

void AdTestUI::OnDestroy() {
    if (AdManager* manager = subscribedManager.Get()) {
        manager->onSplashClose.RemoveAllOf(this);
        manager->onRewardVideoClose.RemoveAllOf(this);
        manager->onAdError.RemoveAllOf(this);
        manager->onAdLoaded.RemoveAllOf(this);
    }
}

void AdTestUI::OnSplashAdButtonClicked() {
    ShowStatus("正在加载开屏广告...");
    if (AdManager* manager = AdManager::Instance())
        manager->LoadAndShowSplashAd();
}

void AdTestUI::OnRewardAdButtonClicked() {
    // Must come before the wait is started, since `ShowStatus` would stop it.
    ShowStatus("正在加载激励视频...");
    AdManager* manager = AdManager::Instance();
    if (!manager)
        return;
    manager->LoadRewardAd();
    StartRoutine(WaitForRewardAdThenShow());
}

Routine AdTestUI::WaitForRewardAdThenShow() {
    // Checks before it waits, so a video that is already loaded plays without losing a frame. The
    // manager is looked up anew each time and may be absent for a while.
    for (int frame = 0; frame < RewardAdWaitFrames; ++frame) {
        AdManager* manager = AdManager::Instance();
        if (manager && manager->IsRewardAdLoaded()) {
            ShowStatus("激励视频加载完成，开始播放...");
            manager->ShowRewardAd();
            co_return;
        }
        co_await NextFrame();
    }
    LogManager::LogError("[AdTestUI] 激励视频加载失败，请检查广告配置");
    ShowStatus("激励视频加载失败，请重试");
}

void AdTestUI::ShowStatus(const std::string& message) {
    if (Text* text = statusText.Get())
        text->SetText(message);
    if (GameObject* panel = statusPanel.Get())
        panel->SetActive(true);
    // A new message ends the hide timer and a rewarded wait still running.
    StopAllRoutines();
    // Started after the stop, so one hide timer remains: with a display time of 2 seconds,
    // messages at 0 and 1.5 seconds hide the panel at 3.5, not at 2.
    StartRoutine(HideStatusAfterDelay());
}

Routine AdTestUI::HideStatusAfterDelay() {
    co_await WaitSeconds(messageDisplayTime);
    if (GameObject* panel = statusPanel.Get())
        panel->SetActive(false);
}

}  // namespace Reelplot
