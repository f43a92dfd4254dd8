/*
 * Holds the state of a native video request, turns the native layer's JSON notices into events and
 * works out where the video container lies on the screen. PlayVideo only notes the URL and flags;
 * isPlaying becomes true on an "onPlay" notice. StopVideo is shared by destruction, the error
 * notice and the delayed stop. The skip button's overlay lives here too, as a single registered
 * instance.
 */
#include "player/video/we_chat_native_video_player.h"

#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "foundation/single_instance.h"

#include <algorithm>

namespace Reelplot {

void WeChatNativeVideoPlayer::Awake() {
    if (!rootCanvas)
        rootCanvas = GetComponentInParent<Canvas>(true);
    EnsureCameraTransparent();
}

void WeChatNativeVideoPlayer::OnDestroy() {
    StopVideo();
}

void WeChatNativeVideoPlayer::PlayVideo(const std::string& url) {
    // Reuses the loop flag, which the longer form overwrites, so the last choice carries over to
    // this call.
    PlayVideo(url, loop, 1);
}

void WeChatNativeVideoPlayer::PlayVideo(const std::string& url, bool loopVideo, float /*volume*/) {
    EnsureCameraTransparent();
    // The id being replaced is kept as pending, which is enough for StopVideo to act on; an
    // "onPlay" notice resets it to -1.
    if (currentVideoId >= 0)
        pendingDestroyVideoId = currentVideoId;
    currentUrl = url;
    loop = loopVideo;
    autoplay = true;
    Engine::LogWarning("【微信原生Video】仅在微信小游戏环境下可用");
}

void WeChatNativeVideoPlayer::StopVideo() {
    // A negative id means no video. With neither id set the call ends here, and currentUrl and
    // isPlaying keep their values.
    if (currentVideoId < 0 && pendingDestroyVideoId < 0)
        return;
    currentVideoId = -1;
    isPlaying = false;
    currentUrl.clear();
    pendingDestroyVideoId = -1;
}

void WeChatNativeVideoPlayer::EnsureCameraTransparent() {
    // The canvas is drawn straight onto the window here: there is no camera whose clear colour the native layer
    // could show through.
    Engine::LogWarning("【微信原生Video】⚠️ 未找到Main Camera！");
}

Vector2 WeChatNativeVideoPlayer::CalculateScreenSize() const {
    const ScreenSize screen = Screen();
    RectTransform* container = videoContainer.Get();
    if (!container) {
        Engine::LogWarning("【微信原生Video】videoContainer为空，使用全屏");
        return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    // Corner 0 is the bottom left, 1 the top left and 2 the top right, with y growing upwards.
    // Corners 1 and 2 at x 100 and 500 give a width of 400; a negative extent becomes 0.
    const auto corners = container->ScreenCorners();
    return {std::max(0.0f, corners[2].x - corners[1].x), std::max(0.0f, corners[1].y - corners[0].y)};
}

Vector2 WeChatNativeVideoPlayer::CalculateScreenPosition() const {
    RectTransform* container = videoContainer.Get();
    if (!container) {
        Engine::LogWarning("【微信原生Video】videoContainer为空，使用默认位置");
        return {0, 0};
    }
    const auto corners = container->ScreenCorners();
    // Turns the upward y into a distance from the top: on a screen 1080 high, a top edge at 1000
    // gives 80. A container reaching past the top or left edge gives 0 on that axis.
    const float fromTop = static_cast<float>(Screen().height) - corners[1].y;
    return {std::max(0.0f, corners[1].x), std::max(0.0f, fromTop)};
}

void WeChatNativeVideoPlayer::OnNativeVideoCallback(const std::string& jsonData) {
    const auto parsed = ParseRecord<VideoCallbackData>(jsonData, JsonReading::Lenient);
    if (!parsed.Ok()) {
        Engine::LogError("【微信Video】回调解析失败: {}", parsed.error);
        return;
    }
    const VideoCallbackData& data = parsed.value;
    if (data.type == "onPlay") {
        isPlaying = true;
        if (showPerformanceInfo && playStartTime > 0)
            playStartTime = 0;
        OnVideoStarted.Raise();
        pendingDestroyVideoId = -1;
    } else if (data.type == "onEnded") {
        isPlaying = false;
        OnVideoEnded.Raise();
        if (destroyOnEnded)
            StartRoutine(DelayedStopVideo(currentVideoId, 0.1f));
    } else if (data.type == "onError") {
        Engine::LogError("[DialogDebug] OnNativeVideoCallback -> type=onError, message={}, videoId={}", data.errMsg,
                         currentVideoId);
        Engine::LogError("【微信Video】播放错误: {}", data.errMsg);
        isPlaying = false;
        // Raised before StopVideo, which may clear the URL and the ids.
        OnVideoError.Raise(data.errMsg);
        StopVideo();
    } else if (data.type == "onTimeUpdate") {
        OnTimeUpdate.Raise(data.position);
    }
}

// The id is the one current when the delay began, so a video that has replaced it by then is left
// running. A negative id matches whatever is current.
Routine WeChatNativeVideoPlayer::DelayedStopVideo(int videoId, float delay) {
    co_await WaitSeconds(delay);
    if (currentVideoId == videoId || videoId < 0)
        StopVideo();
}

WeChatVideoUIOverlay* WeChatVideoUIOverlay::Instance() {
    return SingleInstance<WeChatVideoUIOverlay>::Registered();
}

void WeChatVideoUIOverlay::Awake() {
    // A second overlay removes its whole object, not just this component.
    if (!SingleInstance<WeChatVideoUIOverlay>::Register(*this))
        Destroy(&Object());
}

void WeChatVideoUIOverlay::Start() {
    if (autoCreateOverlay)
        CreateOverlay();
}

void WeChatVideoUIOverlay::OnDestroy() {
    SingleInstance<WeChatVideoUIOverlay>::Unregister(*this);
}

void WeChatVideoUIOverlay::CreateOverlay() {
    if (overlayCreated) {
        Engine::LogWarning("【Video UI】覆盖层已存在");
        return;
    }
    Engine::LogWarning("【Video UI】仅在微信小游戏环境下可用");
}

void WeChatVideoUIOverlay::AddSkipButton() {
    AddSkipButton(skipButtonPosition, skipButtonSize, skipButtonText);
}

void WeChatVideoUIOverlay::AddSkipButton(Vector2 /*position*/, Vector2 /*size*/, const std::string& /*text*/) {
    if (overlayCreated)
        return;
    Engine::LogWarning("【Video UI】覆盖层未创建，先创建覆盖层");
    CreateOverlay();
}

void WeChatVideoUIOverlay::OnSkipButtonClickedCallback(const std::string& /*data*/) {
    OnSkipButtonClicked.Raise();
}

}  // namespace Reelplot
