/*
 * Passes calls on to the engine player held in `videoPlayer`, testing that handle before use
 * because it may be empty. `Initialize`, directly or through `SetVideoPlayer`, configures the
 * player and attaches four handlers, which raise this object's own events with the engine player
 * as argument. A source is then loaded by address or by clip, prepared and played, and `Play` may
 * put the start off to the next frame through a routine. `isInitialized` keeps `Initialize` from
 * attaching the handlers a second time.
 */
#include "player/video/engine_video_player_adapter.h"

#include "foundation/log_manager.h"

namespace Reelplot {

bool EngineVideoPlayerAdapter::IsPlaying() const {
    return videoPlayer && videoPlayer->IsPlaying();
}
bool EngineVideoPlayerAdapter::IsPrepared() const {
    return videoPlayer && videoPlayer->IsPrepared();
}
double EngineVideoPlayerAdapter::CurrentTime() const {
    return videoPlayer ? videoPlayer->Time() : 0.0;
}
double EngineVideoPlayerAdapter::Duration() const {
    return videoPlayer ? videoPlayer->Length() : 0.0;
}
std::int64_t EngineVideoPlayerAdapter::CurrentFrame() const {
    return videoPlayer ? videoPlayer->Frame() : 0;
}
std::int64_t EngineVideoPlayerAdapter::FrameCount() const {
    return videoPlayer ? videoPlayer->FrameCount() : 0;
}
bool EngineVideoPlayerAdapter::IsLooping() const {
    return videoPlayer && videoPlayer->IsLooping();
}

void EngineVideoPlayerAdapter::SetIsLooping(bool looping) {
    if (videoPlayer)
        videoPlayer->SetLooping(looping);
}

// Reads audio track 0, the same track that `SetVolume` and both load methods write. With no player
// it gives 1, not 0.
float EngineVideoPlayerAdapter::Volume() const {
    return videoPlayer ? videoPlayer->GetDirectAudioVolume(0) : 1.0f;
}

void EngineVideoPlayerAdapter::SetVolume(float volume) {
    if (videoPlayer)
        videoPlayer->SetDirectAudioVolume(0, volume);
}

VideoPlayer* EngineVideoPlayerAdapter::GetVideoPlayer() const {
    return videoPlayer.Get();
}

// Sets up the source without preparing or starting it; `Prepare` and `Play` do that. With neither
// a player nor an address, the missing player is the error that gets logged.
void EngineVideoPlayerAdapter::LoadVideoURL(const std::string& url, bool loop, float volume) {
    VideoPlayer* player = videoPlayer.Get();
    if (!player || url.empty()) {
        LogManager::LogError(player ? "【EngineVideoPlayerAdapter】URL为空，无法加载视频"
                                    : "【EngineVideoPlayerAdapter】videoPlayer为null，无法加载视频URL",
                             LogTag::StoryPlayer);
        return;
    }
    if (!player->IsEnabled())
        player->SetEnabled(true);
    // Loading the address the player already holds skips the stop, so a clip that is running is
    // not interrupted at this point. Only a different address stops it.
    if (url != player->Url()) {
        // The relays come off while the old clip stops, so that its stop reports nothing as this source's.
        RemoveRelays(*player);
        player->Stop();
        AddRelays(*player);
    }
    player->SetSource(VideoSource::Url);
    player->SetUrl(url);
    player->SetLooping(loop);
    player->SetPlayOnAwake(false);
    player->SetDirectAudioVolume(0, volume);
}

void EngineVideoPlayerAdapter::LoadVideoClip(VideoClipRef clip, bool loop, float volume) {
    VideoPlayer* player = videoPlayer.Get();
    if (!player || !clip) {
        LogManager::LogError(player ? "【EngineVideoPlayerAdapter】VideoClip为null，无法加载视频"
                                    : "【EngineVideoPlayerAdapter】videoPlayer为null，无法加载VideoClip",
                             LogTag::StoryPlayer);
        return;
    }
    // An equal clip leaves the player as it is.
    player->SetClip(*clip);
    // The player can hold an address and a clip, so the source kind has to be switched along with
    // the clip, just as `LoadVideoURL` switches it to the address.
    player->SetSource(VideoSource::Clip);
    player->SetLooping(loop);
    player->SetPlayOnAwake(false);
    player->SetDirectAudioVolume(0, volume);
    // Removing before adding leaves a single registration whether or not `AddRelays` has already
    // made one. Two would raise `onVideoFinished` twice for each loop point.
    player->loopPointReached.Remove(this, &EngineVideoPlayerAdapter::HandleLoopPoint);
    player->loopPointReached.Add(this, &EngineVideoPlayerAdapter::HandleLoopPoint);
}

void EngineVideoPlayerAdapter::Prepare() {
    if (videoPlayer)
        videoPlayer->Prepare();
}

// A prepared player that is stopped or paused starts within this call. In the other cases the
// start is left to `PlayNextFrame`, so `IsPlaying` may still be false when this returns.
void EngineVideoPlayerAdapter::Play() {
    VideoPlayer* player = videoPlayer.Get();
    if (!player) {
        LogManager::LogError("【EngineVideoPlayerAdapter】videoPlayer为null，无法播放", LogTag::StoryPlayer);
        return;
    }
    if (player->IsPrepared() && !player->IsPlaying()) {
        player->Play();
        return;
    }
    if (player->IsPrepared())
        player->Stop();
    else
        Prepare();
    StartRoutine(PlayNextFrame());
}

// The handle is read again after the wait, because `SetVideoPlayer` may have changed it meanwhile.
// There is one attempt only: a clip still unprepared after that frame is not started from here.
Routine EngineVideoPlayerAdapter::PlayNextFrame() {
    co_await NextFrame();
    if (VideoPlayer* player = videoPlayer.Get(); player && player->IsPrepared())
        player->Play();
}

void EngineVideoPlayerAdapter::Pause() {
    if (videoPlayer && videoPlayer->IsPlaying())
        videoPlayer->Pause();
}

void EngineVideoPlayerAdapter::Stop() {
    if (videoPlayer)
        videoPlayer->Stop();
}

void EngineVideoPlayerAdapter::SetTargetTexture(RenderTexture* texture) {
    if (videoPlayer)
        videoPlayer->SetTargetTexture(texture);
}

void EngineVideoPlayerAdapter::SetFrame(std::int64_t frame) {
    if (videoPlayer)
        videoPlayer->SetFrame(frame);
}

// The engine takes a float, so late positions are rounded: near 600 seconds neighbouring floats
// lie about 0.00006 seconds apart.
void EngineVideoPlayerAdapter::SetTime(double time) {
    if (videoPlayer)
        videoPlayer->SetTime(static_cast<float>(time));
}

void EngineVideoPlayerAdapter::Initialize() {
    VideoPlayer* player = videoPlayer.Get();
    if (!player) {
        LogManager::LogError("【EngineVideoPlayerAdapter】videoPlayer为null，无法初始化", LogTag::StoryPlayer);
        return;
    }
    // `AddRelays` makes no check of its own, so this test is what keeps a second call from
    // registering each handler twice and also from resetting looping on a player in use.
    if (isInitialized)
        return;
    player->SetRenderMode(VideoRenderMode::RenderTexture);
    player->SetAspectMode(Engine::VideoAspectMode::FitInside);
    player->SetPlayOnAwake(false);
    player->SetLooping(false);
    player->SetWaitForFirstFrame(false);
    player->SetSkipOnDrop(true);
    AddRelays(*player);
    isInitialized = true;
}

void EngineVideoPlayerAdapter::Cleanup() {
    VideoPlayer* player = videoPlayer.Get();
    if (!player)
        return;
    // The handlers come off before the stop, so nothing the player reports while stopping is
    // raised as an event of this object.
    RemoveRelays(*player);
    if (player->IsPlaying())
        player->Stop();
    isInitialized = false;
}

// The earlier player is cleaned up before the handle is overwritten, since `Cleanup` reaches it
// only through `videoPlayer`. Null detaches the adapter, after which requests do nothing.
void EngineVideoPlayerAdapter::SetVideoPlayer(VideoPlayer* player) {
    if (isInitialized)
        Cleanup();
    videoPlayer = player;
    if (player)
        Initialize();
}

void EngineVideoPlayerAdapter::OnDestroy() {
    Cleanup();
}

void EngineVideoPlayerAdapter::AddRelays(VideoPlayer& player) {
    player.prepareCompleted.Add(this, &EngineVideoPlayerAdapter::HandlePrepared);
    player.started.Add(this, &EngineVideoPlayerAdapter::HandleStarted);
    player.loopPointReached.Add(this, &EngineVideoPlayerAdapter::HandleLoopPoint);
    player.errorReceived.Add(this, &EngineVideoPlayerAdapter::HandleError);
}

// Must name the same four handlers as `AddRelays`; one left out here would go on receiving notices
// after `Cleanup`.
void EngineVideoPlayerAdapter::RemoveRelays(VideoPlayer& player) {
    player.prepareCompleted.Remove(this, &EngineVideoPlayerAdapter::HandlePrepared);
    player.started.Remove(this, &EngineVideoPlayerAdapter::HandleStarted);
    player.loopPointReached.Remove(this, &EngineVideoPlayerAdapter::HandleLoopPoint);
    player.errorReceived.Remove(this, &EngineVideoPlayerAdapter::HandleError);
}

void EngineVideoPlayerAdapter::HandlePrepared(VideoPlayer& player) {
    onVideoPrepared.Raise(&player);
}
void EngineVideoPlayerAdapter::HandleStarted(VideoPlayer& player) {
    onVideoStarted.Raise(&player);
}
void EngineVideoPlayerAdapter::HandleLoopPoint(VideoPlayer& player) {
    onVideoFinished.Raise(&player);
}

void EngineVideoPlayerAdapter::HandleError(VideoPlayer& player, const std::string& message) {
    LogManager::LogError("【EngineVideoPlayerAdapter】视频播放错误: " + message, LogTag::StoryPlayer);
    onVideoError.Raise(&player, message);
}

}  // namespace Reelplot
