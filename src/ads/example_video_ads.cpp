// The bridge's rewarded and full-screen videos: their loads, the shows of the demonstration entries, and the
// listeners of both.
#include "ads/csj_md_ad_position_id.h"
#include "ads/example.h"
#include "ads/example_listeners.h"
#include "foundation/log_manager.h"

namespace Reelplot {

namespace {

/// Where a notice arrived, for the status lines: the network hands every notice to the main thread.
std::string ThreadNote() {
    // Relies on Awake having stored the thread id; before that the comparison fails on every
    // thread and the second text is returned.
    return std::this_thread::get_id() == Example::MainThreadId() ? "主线程" : "其他线程";
}

// Disposes explicitly, as resetting the pointer would drop only this slot's share. Inside the
// sample listeners this name is hidden by their own member Release(), which goes through
// ReleaseIfHeld.
template <class Ad>
void Release(std::shared_ptr<Ad>& slot) {
    if (slot)
        slot->Dispose();
    slot.reset();
}

/// Keeps one loaded ad per slot: a newer load replaces the one held, unless that one is on screen.
template <class Ad>
void Land(std::shared_ptr<Ad>& slot, std::shared_ptr<Ad> ad) {
    // With two loads in flight, ad A lands first and B replaces it: A is disposed unless it is
    // showing. The identity check covers a notice that delivers the ad already held.
    if (slot && slot != ad && !slot->IsShowing())
        slot->Dispose();
    slot = std::move(ad);
}

/// Empties the slot when it still holds `ad`, and releases `ad`.
template <class Ad>
void ReleaseIfHeld(std::shared_ptr<Ad>& slot, const std::weak_ptr<Ad>& ad) {
    // A failed lock means the ad no longer exists, so there is nothing to dispose.
    std::shared_ptr<Ad> held = ad.lock();
    if (!held)
        return;
    held->Dispose();
    // A newer load may have filled the slot during playback; that ad must stay available for the
    // next show.
    if (slot == held)
        slot.reset();
}

}  // namespace

// ---- Rewarded videos ----

void Example::LoadRewardAd() {
    LoadReward(false);
}
// Sends the same request as LoadRewardAd and lands in rewardAd as well, so calling one after the
// other replaces the ad instead of keeping two.
void Example::LoadSkipRewardAd() {
    LoadReward(false);
}
void Example::LoadMediationRewardAd() {
    LoadReward(true);
}
void Example::LoadMediationSkipRewardAd() {
    LoadReward(true);
}
void Example::ShowRewardAd() {
    ShowReward();
}
void Example::ShowMediationRewardAd() {
    ShowReward();
}
// Plays rewardAd like the other rewarded shows; skipRewardAd is not consulted.
void Example::ShowSkipRewardAd() {
    ShowReward();
}
void Example::ShowMediationSkipRewardAd() {
    ShowReward();
}

// The flag chooses only the code id; user, orientation and reward are the same for both. The
// reward name and amount are part of the request, and no code here pays them out.
void Example::LoadReward(bool mediation) {
    // Empties the field before the request, so until the new video lands ShowReward reports that
    // none is loaded.
    Release(rewardAd);
    const Engine::AdSlot slot =
        Engine::AdSlot::Builder()
            .SetCodeId(mediation ? CSJMDAdPositionId::M_REWARD_VIDEO_V_ID() : CSJMDAdPositionId::CSJ_REWARD_V_ID())
            .SetUserId("user123")
            .SetOrientation(Engine::AdOrientation::Vertical)
            .SetRewardName("银币")
            .SetRewardAmount(777)
            .Build();
    Status(fmt::format("[Example] 开始加载激励视频: {}", slot.codeId));
    Engine::AdNetwork().LoadRewardVideoAd(slot, std::make_shared<RewardLoadListener>(*this));
}

void Example::ShowReward() {
    if (!rewardAd) {
        Status("[Example] 激励视频未加载，无法播放");
        return;
    }
    try {
        // The listener is tied to the ad held now, so at its end it releases this ad and not one
        // that has replaced it. It is set before the show so that the start is reported too.
        rewardAd->SetRewardAdInteractionListener(std::make_shared<SampleRewardListener>(*this, rewardAd));
        rewardAd->SetAdInteractionListener(MakeAdEventListener());
        rewardAd->ShowRewardVideoAd();
    } catch (const Engine::AdShowError& error) {
        LogManager::LogError(fmt::format("[Example] 播放激励视频失败: {}", error.what()));
        // A video that refused to play is dropped, so another attempt needs a new load.
        Release(rewardAd);
    }
}

Example::RewardLoadListener::RewardLoadListener(Example& bridge) : bridge(&bridge) {}

// The error code goes to the log only; the status line carries just the message. The field is left
// as it is.
void Example::RewardLoadListener::OnError(int code, const std::string& message) {
    LogManager::LogError(fmt::format("[Example] 激励视频加载失败: {}, {}", code, message));
    if (bridge)
        bridge->Status(fmt::format("[Example] 激励视频加载失败: {}", message));
}

void Example::RewardLoadListener::OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) {
    if (!bridge)
        return;
    // The ad is stored before the status line is written, so rewardAd is filled by the time the
    // label says so.
    Land(bridge->rewardAd, std::move(ad));
    bridge->Status(fmt::format("[Example] 激励视频加载完成 ({})", ThreadNote()));
}

// Only reports: the load notice is what fills rewardAd.
void Example::RewardLoadListener::OnRewardVideoCached(std::shared_ptr<Engine::RewardVideoAd> /*ad*/) {
    if (bridge)
        bridge->Status("[Example] 激励视频已缓存");
}

// Stores the ad weakly: the ad is given this listener, and a strong reference back could keep the
// two alive together.
Example::SampleRewardListener::SampleRewardListener(Example& bridge, std::shared_ptr<Engine::RewardVideoAd> ad)
    : bridge(&bridge), ad(std::move(ad)) {}

void Example::SampleRewardListener::OnAdShow() {
    if (bridge)
        bridge->Status("[Example] 激励视频开始播放");
}

void Example::SampleRewardListener::OnAdVideoBarClick() {
    if (bridge)
        bridge->Status("[Example] 激励视频被点击");
}

void Example::SampleRewardListener::OnAdClose() {
    if (bridge)
        bridge->Status("[Example] 激励视频关闭");
    Release();
}

void Example::SampleRewardListener::OnVideoComplete() {
    if (bridge)
        bridge->Status("[Example] 激励视频播放完成");
}

// A skip does not end the ad's life here; it stays held until the close or error notice.
void Example::SampleRewardListener::OnVideoSkip() {
    if (bridge)
        bridge->Status("[Example] 激励视频被跳过");
}

// Playback failure counts as an end of the show, so the ad is released here as it is on close.
void Example::SampleRewardListener::OnVideoError() {
    LogManager::LogError("[Example] 激励视频播放出错");
    Release();
}

// Only writes the outcome to the status line, valid or not; nothing is granted to the player from
// here.
void Example::SampleRewardListener::OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) {
    if (bridge)
        bridge->Status(
            fmt::format("[Example] 激励视频奖励: 有效={}, 类型={}, {}", isRewardValid, rewardType, extraInfo));
}

// Passes the bridge's field together with this listener's own ad, so the field is emptied only if
// the two still match.
void Example::SampleRewardListener::Release() {
    if (bridge)
        ReleaseIfHeld(bridge->rewardAd, ad);
}

// ---- Full-screen videos ----

void Example::LoadFullScreenVideoAd() {
    LoadFullScreen(false);
}
void Example::LoadMediationFullScreenVideoAd() {
    LoadFullScreen(true);
}
void Example::ShowFullScreenVideoAd() {
    ShowFullScreen();
}
void Example::ShowMediationFullScreenVideoAd() {
    ShowFullScreen();
}

// Follows LoadReward, but the request names no user or reward, since this format has no reward
// notice.
void Example::LoadFullScreen(bool mediation) {
    Release(fullScreenVideoAd);
    const Engine::AdSlot slot = Engine::AdSlot::Builder()
                                    .SetCodeId(mediation ? CSJMDAdPositionId::M_INTERSTITAL_FULL_SCREEN_ID()
                                                         : CSJMDAdPositionId::CSJ_ExpressFullScreen_V_ID())
                                    .SetOrientation(Engine::AdOrientation::Vertical)
                                    .Build();
    Status(fmt::format("[Example] 开始加载全屏视频: {}", slot.codeId));
    Engine::AdNetwork().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenLoadListener>(*this));
}

void Example::ShowFullScreen() {
    // A show without a loaded video is not an error: it writes a status line and starts no load.
    if (!fullScreenVideoAd) {
        Status("[Example] 全屏视频未加载，无法播放");
        return;
    }
    try {
        // Both listeners are in place before playback starts. The sample listener receives the ad
        // itself so that it can later tell it from a newer one in the field.
        fullScreenVideoAd->SetFullScreenVideoAdInteractionListener(
            std::make_shared<SampleFullScreenListener>(*this, fullScreenVideoAd));
        fullScreenVideoAd->SetAdInteractionListener(MakeAdEventListener());
        fullScreenVideoAd->ShowFullScreenVideoAd();
    } catch (const Engine::AdShowError& error) {
        LogManager::LogError(fmt::format("[Example] 播放全屏视频失败: {}", error.what()));
        // Only AdShowError is handled; it empties the field, while other exceptions reach the
        // caller.
        Release(fullScreenVideoAd);
    }
}

Example::FullScreenLoadListener::FullScreenLoadListener(Example& bridge) : bridge(&bridge) {}

void Example::FullScreenLoadListener::OnError(int code, const std::string& message) {
    LogManager::LogError(fmt::format("[Example] 全屏视频加载失败: {}, {}", code, message));
    if (bridge)
        bridge->Status(fmt::format("[Example] 全屏视频加载失败: {}", message));
}

void Example::FullScreenLoadListener::OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> ad) {
    if (!bridge)
        return;
    // Land disposes an older video that is not on screen, so overlapping loads leave just the
    // latest one in the field.
    Land(bridge->fullScreenVideoAd, std::move(ad));
    bridge->Status(fmt::format("[Example] 全屏视频加载完成 ({})", ThreadNote()));
}

// The field was already filled by the load notice, so the ad passed here is ignored.
void Example::FullScreenLoadListener::OnFullScreenVideoCached(std::shared_ptr<Engine::FullScreenVideoAd> /*ad*/) {
    if (bridge)
        bridge->Status("[Example] 全屏视频已缓存");
}

Example::SampleFullScreenListener::SampleFullScreenListener(Example& bridge,
                                                            std::shared_ptr<Engine::FullScreenVideoAd> ad)
    : bridge(&bridge), ad(std::move(ad)) {}

void Example::SampleFullScreenListener::OnAdShow() {
    if (bridge)
        bridge->Status("[Example] 全屏视频开始播放");
}

void Example::SampleFullScreenListener::OnAdVideoBarClick() {
    if (bridge)
        bridge->Status("[Example] 全屏视频被点击");
}

// The close is the only notice of this listener that releases the ad; completing or skipping the
// video just updates the status.
void Example::SampleFullScreenListener::OnAdClose() {
    if (bridge)
        bridge->Status("[Example] 全屏视频关闭");
    Release();
}

void Example::SampleFullScreenListener::OnVideoComplete() {
    if (bridge)
        bridge->Status("[Example] 全屏视频播放完成");
}

void Example::SampleFullScreenListener::OnSkippedVideo() {
    if (bridge)
        bridge->Status("[Example] 全屏视频被跳过");
}

// Works on fullScreenVideoAd as the rewarded listener does on rewardAd: a video loaded during
// playback stays in the field.
void Example::SampleFullScreenListener::Release() {
    if (bridge)
        ReleaseIfHeld(bridge->fullScreenVideoAd, ad);
}

}  // namespace Reelplot
