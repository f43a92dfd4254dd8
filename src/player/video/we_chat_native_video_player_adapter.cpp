/*
 * Presents the native video layer as an IVideoPlayer by forwarding calls to it and raising its
 * notices again as the interface's events. LoadVideoURL only stores the URL, loop flag and volume;
 * Play hands them to the layer and needs both a URL and a player. Initialize connects the
 * handlers, and Play makes sure of them again. SetWeChatVideoPlayer swaps players, cleaning up
 * after the old one before it initialises the new one.
 */
#include "player/video/we_chat_native_video_player_adapter.h"

#include "foundation/log_manager.h"
#include "player/video/we_chat_native_video_player.h"

namespace Reelplot {
namespace {

void Error(const std::string& message) {
    LogManager::LogError(message, LogTag::StoryPlayer);
}
void Warning(const std::string& message) {
    LogManager::LogWarning(message, LogTag::StoryPlayer);
}

}  // namespace

bool WeChatNativeVideoPlayerAdapter::IsPlaying() const {
    return weChatVideoPlayer && weChatVideoPlayer->IsPlaying();
}
bool WeChatNativeVideoPlayerAdapter::IsPrepared() const {
    return !currentVideoUrl.empty();
}

double WeChatNativeVideoPlayerAdapter::CurrentTime() const {
    return weChatVideoPlayer ? weChatVideoPlayer->GetCurrentTime() : 0.0;
}

double WeChatNativeVideoPlayerAdapter::Duration() const {
    return weChatVideoPlayer ? weChatVideoPlayer->GetDuration() : 0.0;
}

// With no player or an empty URL it logs an error and keeps the URL, loop flag and volume stored
// earlier.
void WeChatNativeVideoPlayerAdapter::LoadVideoURL(const std::string& url, bool loop, float volume) {
    if (!weChatVideoPlayer) {
        Error("【WeChatNativeVideoPlayerAdapter】weChatVideoPlayer为null，无法加载视频URL");
        return;
    }
    if (url.empty()) {
        Error("【WeChatNativeVideoPlayerAdapter】URL为空，无法加载视频");
        return;
    }
    if (isInitialized)
        SubscribeWeChatVideoEvents();
    currentVideoUrl = url;
    currentLoop = loop;
    currentVolume = volume;
}

void WeChatNativeVideoPlayerAdapter::SubscribeWeChatVideoEvents() {
    WeChatNativeVideoPlayer* player = weChatVideoPlayer.Get();
    if (!player)
        return;
    player->OnVideoStarted.Remove(this, &WeChatNativeVideoPlayerAdapter::HandleNativeStarted);
    player->OnVideoEnded.Remove(this, &WeChatNativeVideoPlayerAdapter::HandleNativeEnded);
    player->OnVideoError.Remove(this, &WeChatNativeVideoPlayerAdapter::HandleNativeError);
    player->OnVideoStarted.Add(this, &WeChatNativeVideoPlayerAdapter::HandleNativeStarted);
    player->OnVideoEnded.Add(this, &WeChatNativeVideoPlayerAdapter::HandleNativeEnded);
    player->OnVideoError.Add(this, &WeChatNativeVideoPlayerAdapter::HandleNativeError);
}

void WeChatNativeVideoPlayerAdapter::LoadVideoClip(VideoClipRef, bool, float) {
    Warning("【WeChatNativeVideoPlayerAdapter】微信原生播放器不支持VideoClip，请使用LoadVideoURL");
}

void WeChatNativeVideoPlayerAdapter::Prepare() {
    // Nothing is loaded here: the event is raised within this call, so a listener has to be
    // attached beforehand. Without a URL nothing is raised or logged.
    if (!currentVideoUrl.empty())
        onVideoPrepared.Raise(nullptr);
}

void WeChatNativeVideoPlayerAdapter::Play() {
    WeChatNativeVideoPlayer* player = weChatVideoPlayer.Get();
    if (!player) {
        Error("【WeChatNativeVideoPlayerAdapter】weChatVideoPlayer为null，无法播放");
        return;
    }
    if (currentVideoUrl.empty()) {
        Error("【WeChatNativeVideoPlayerAdapter】currentVideoUrl为空，请先调用LoadVideoURL");
        return;
    }
    // Connected before the player starts, so that its notices are heard even if Initialize has not
    // run.
    SubscribeWeChatVideoEvents();
    player->PlayVideo(currentVideoUrl, currentLoop, currentVolume);
}

void WeChatNativeVideoPlayerAdapter::Pause() {
    if (weChatVideoPlayer)
        weChatVideoPlayer->PauseVideo();
}

void WeChatNativeVideoPlayerAdapter::Stop() {
    if (weChatVideoPlayer)
        weChatVideoPlayer->StopVideo();
    // The URL goes even when there is no player, so Play needs a new LoadVideoURL after a stop.
    // The loop flag and the volume stay.
    currentVideoUrl.clear();
}

void WeChatNativeVideoPlayerAdapter::SetTargetTexture(RenderTexture*) {
    Warning("【WeChatNativeVideoPlayerAdapter】微信原生播放器不支持SetTargetTexture");
}

void WeChatNativeVideoPlayerAdapter::SetFrame(std::int64_t) {
    Warning("【WeChatNativeVideoPlayerAdapter】微信原生播放器不支持SetFrame");
}

void WeChatNativeVideoPlayerAdapter::SetTime(double) {
    Warning("【WeChatNativeVideoPlayerAdapter】微信原生播放器不支持SetTime");
}

void WeChatNativeVideoPlayerAdapter::Initialize() {
    WeChatNativeVideoPlayer* player = weChatVideoPlayer.Get();
    if (!player) {
        Error("【WeChatNativeVideoPlayerAdapter】weChatVideoPlayer为null，无法初始化");
        return;
    }
    // Further calls do nothing until Cleanup resets the flag.
    if (isInitialized)
        return;
    // Otherwise the player would start its own delayed StopVideo after an "onEnded" notice; with
    // this off, stopping is left to whoever drives the adapter.
    player->SetDestroyOnEnded(false);
    SubscribeWeChatVideoEvents();
    isInitialized = true;
}

void WeChatNativeVideoPlayerAdapter::Cleanup() {
    if (weChatVideoPlayer) {
        weChatVideoPlayer->StopVideo();
        currentVideoUrl.clear();
    }
    isInitialized = false;
}

void WeChatNativeVideoPlayerAdapter::SetWeChatVideoPlayer(WeChatNativeVideoPlayer* player) {
    // Has to run while the handle still names the old player, because Cleanup stops the player the
    // handle names. Passing null leaves the adapter with no player and not initialised.
    if (isInitialized)
        Cleanup();
    weChatVideoPlayer = player;
    if (player)
        Initialize();
}

void WeChatNativeVideoPlayerAdapter::OnDestroy() {
    Cleanup();
}

void WeChatNativeVideoPlayerAdapter::HandleNativeStarted() {
    onVideoStarted.Raise(nullptr);
}
void WeChatNativeVideoPlayerAdapter::HandleNativeEnded() {
    onVideoFinished.Raise(nullptr);
}

void WeChatNativeVideoPlayerAdapter::HandleNativeError(const std::string& message) {
    Error("【WeChatNativeVideoPlayerAdapter】微信视频播放错误: " + message);
    onVideoError.Raise(nullptr, message);
}

}  // namespace Reelplot
