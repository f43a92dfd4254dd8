/*
 * Runs the video side of the story view: it sets up the player, loads sources, controls playback,
 * shows or hides the picture and clears up afterwards. InitializeVideoPlayer has to come first,
 * since the transport calls and LoadVideoClip and LoadVideoURL go through currentVideoPlayer and
 * return early without it. LoadLocalVideo, LoadOnlineVideo, the resets and the replay work on the
 * engine's videoPlayer directly. Notices from either route come back through the relays ending in
 * Internal, some of which filter them or get the picture ready before passing them on.
 * renderStrategy looks after the picture apart from playback, so a missing one does not stop
 * PlayVideo.
 */
#include "engine/base/stack_trace.h"
#include "engine/text/number_format.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"
#include "foundation/port.h"
#include "loading/load_manager.h"
#include "player/video/i_video_player.h"
#include "player/video/video_player_factory.h"
#include "player/video/video_render_strategy.h"
#include "player/view/story_player_view.h"

#include <exception>

namespace Reelplot {

namespace {

const char* SourceName(VideoSource source) {
    return source == VideoSource::Clip ? "VideoClip" : "Url";
}

// A load manager that does not exist counts as not being in preview.
bool InWebPreview() {
    LoadManager* loader = LoadManager::Instance();
    return loader && loader->IsWebGLPreviewMode();
}

}  // namespace

// Builds the adapter, binds its relays, then sets up the render strategy. An existing adapter
// makes a further call do nothing, which also keeps BindAdapterRelays from binding the same
// adapter twice.
void StoryPlayerView::InitializeVideoPlayer() {
    if (currentVideoPlayer)
        return;

    if (newbieGuideConfig) {
        if (NewbieGuideFactory* guides = Port<NewbieGuideFactory>::Get())
            newbieGuideManager = guides->CreateNewbieGuide(*newbieGuideConfig, *this);
    }
    currentVideoPlayer = VideoPlayerFactory::CreateVideoPlayer(&Object(), videoPlayer.Get(), weChatVideoPlayer.Get());
    if (!currentVideoPlayer) {
        LogManager::LogError("【StoryPlayerView】无法创建视频播放器适配器");
        return;
    }
    BindAdapterRelays();

    renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
    // The adapter stays in place when no strategy can be made: PlayVideo then skips the picture
    // step, ShowVideo logs and returns, and HideVideo switches the display and container itself.
    if (!renderStrategy) {
        LogManager::LogError("【视频渲染】无法创建视频渲染策略");
        return;
    }
    renderStrategy->Initialize(videoContainer.Get(), videoDisplay.Get());
}

void StoryPlayerView::BindAdapterRelays() {
    IVideoPlayer& adapter = *currentVideoPlayer;
    adapter.OnVideoStarted().Add(this, [this](VideoPlayer* player) { OnVideoStartedInternal(player); });
    adapter.OnVideoFinished().Add(this, [this](VideoPlayer* player) { OnVideoFinishedInternal(player); });
    adapter.OnVideoPrepared().Add(this, [this](VideoPlayer* player) { OnVideoPreparedInternal(player); });
    adapter.OnVideoError().Add(
        this, [this](VideoPlayer* player, const std::string& message) { OnVideoErrorInternal(player, message); });
}

// ---- Relays ----

void StoryPlayerView::OnVideoStartedInternal(VideoPlayer* player) {
    HideLastFrameOverlayByPlatformDelay();
    // The player's URL tells a late notice from a current one: with "b.mp4" expected, a notice
    // from a player still on "a.mp4" is dropped, and so is one without a player. An empty
    // expectedVideoUrl turns this test off, leaving the prepared test below as the one filter.
    if (!expectedVideoUrl.empty() && (!player || player->Url() != expectedVideoUrl)) {
        LogManager::LogWarning("【StoryPlayerView】忽略旧视频的延迟事件");
        return;
    }
    if (!player || !player->IsPrepared()) {
        LogManager::LogWarning("【StoryPlayerView】视频未准备好，忽略事件");
        return;
    }
    OnVideoStarted(player);
}

void StoryPlayerView::OnVideoFinishedInternal(VideoPlayer* player) {
    const bool looping = player && player->IsLooping();
    // A looping video goes straight on with its first frame, so no still of the last frame is laid
    // over it. The notice is passed on in both cases.
    if (looping) {
        LogManager::LogWarning("【StoryPlayerView】循环视频可能收不到播放结束通知");
        LogManager::LogWarning("【StoryPlayerView】请检查节点的循环设置（loop）");
    } else {
        ShowLastFrameOverlay("视频播放完成");
    }
    OnVideoFinished(player);
}

void StoryPlayerView::OnVideoPreparedInternal(VideoPlayer* player) {
    // The render texture is dealt with before the notice goes on, so whatever reacts to
    // OnVideoPrepared runs after that step.
    CreateRenderTextureForPreparedVideo();
    OnVideoPrepared(player);
}

// The message is taken by value so that it can be moved on; the adapter and the engine player both
// hand it in by const reference.
void StoryPlayerView::OnVideoErrorInternal(VideoPlayer* player, std::string message) {
    OnVideoError(player, std::move(message));
}

// ---- Playback ----

void StoryPlayerView::PrepareVideo() {
    if (!currentVideoPlayer) {
        LogManager::LogError("【StoryPlayerView】currentVideoPlayer为null，无法准备视频");
        return;
    }
    LogManager::Info(LogTag::StoryPlayer, "【StoryPlayerView】开始准备视频，宿主URL={}，播放器URL={}",
                     currentWeChatVideoUrl, videoPlayer ? videoPlayer->Url() : std::string());
    currentVideoPlayer->Prepare();

    if (!videoPlayer) {
        LogManager::LogError("【StoryPlayerView】videoPlayer 为 null，无法准备视频");
        return;
    }
    // A player that is both prepared and playing is left alone, so a repeated call does not
    // prepare a running video again. One that is prepared but standing still goes on through the
    // checks.
    VideoPlayer& player = *videoPlayer;
    if (player.IsPrepared() && player.IsPlaying())
        return;
    if (!player.IsEnabled()) {
        LogManager::LogWarning("【StoryPlayerView】VideoPlayer 被禁用，正在启用...");
        player.SetEnabled(true);
    }
    // Enabling the component above does not activate its object or the object's parents, so this
    // is tested separately and not put right here.
    if (!player.Object().ActiveInHierarchy()) {
        LogManager::LogError("【StoryPlayerView】VideoPlayer 所在对象未激活，无法准备视频");
        return;
    }
    // The source in use decides what must be present: a clip for VideoSource::Clip, a URL
    // otherwise. A clip left on a player whose source is Url does not count.
    const bool usable = player.Source() == VideoSource::Clip ? static_cast<bool>(player.Clip()) : !player.Url().empty();
    if (!usable) {
        LogManager::Error(LogTag::StoryPlayer,
                          "【StoryPlayerView】VideoPlayer没有有效的视频源，source={}，url={}，无法准备视频",
                          SourceName(player.Source()), player.Url());
        return;
    }
    PrepareEnginePlayer(player);
}

// Returns false when Prepare throws a std::exception, after logging it with the stack and
// reporting it through OnVideoError, so a failure raised on the spot ends up where a failure
// notice from the player does. Exceptions of other types pass through to the caller.
bool StoryPlayerView::PrepareEnginePlayer(VideoPlayer& player) {
    LogManager::Info(LogTag::StoryPlayer, "【StoryPlayerView】调用Prepare，url={}，source={}，isPrepared={}",
                     player.Url(), SourceName(player.Source()), player.IsPrepared());
    try {
        player.Prepare();
        LogManager::Info(LogTag::StoryPlayer, "【StoryPlayerView】Prepare()调用完成");
        return true;
    } catch (const std::exception& exception) {
        LogManager::LogError(std::string("【StoryPlayerView-Prepare】⚠️⚠️⚠️ Prepare()失败: ") +
                             exception.what());
        LogManager::LogError(CurrentStackTrace());
        OnVideoError(&player, exception.what());
        return false;
    }
}

void StoryPlayerView::PlayVideo() {
    if (!currentVideoPlayer) {
        LogManager::LogError("【视频渲染】currentVideoPlayer为null，无法播放视频");
        return;
    }
    // The picture is shown before playback starts, so the display is set up by the time Play is
    // called.
    if (renderStrategy)
        renderStrategy->ShowVideo(videoContainer.Get(), videoDisplay.Get());
    currentVideoPlayer->Play();
    isPaused = false;
}

void StoryPlayerView::PauseVideo() {
    // Without an adapter the paused flag stays as it was, so isPaused changes here together with a
    // Pause call on the adapter.
    if (!currentVideoPlayer)
        return;
    currentVideoPlayer->Pause();
    isPaused = true;
}

void StoryPlayerView::StopVideo() {
    if (!currentVideoPlayer)
        return;
    // Stopping also ends a pause: isPaused means held part-way, not merely standing still.
    currentVideoPlayer->Stop();
    isPaused = false;
}

void StoryPlayerView::SetVideoFrame(std::int64_t frame) {
    if (currentVideoPlayer)
        currentVideoPlayer->SetFrame(frame);
}

void StoryPlayerView::SetVideoTime(double seconds) {
    if (currentVideoPlayer)
        currentVideoPlayer->SetTime(seconds);
}

void StoryPlayerView::SetVideoLooping(bool loop) {
    if (currentVideoPlayer)
        currentVideoPlayer->SetIsLooping(loop);
}

void StoryPlayerView::SetVideoVolume(float volume) {
    if (currentVideoPlayer)
        currentVideoPlayer->SetVolume(volume);
}

// ---- Loading ----

void StoryPlayerView::LoadVideoClip(VideoClipRef clip, bool loop, float volume) {
    if (!currentVideoPlayer) {
        LogManager::LogError("【StoryPlayerView】currentVideoPlayer为null，无法加载视频剪辑");
        return;
    }
    // A clip is not a URL: without this, the started notice of every clip after a URL node would be taken for a late
    // notice of that URL and dropped.
    expectedVideoUrl.clear();
    currentVideoPlayer->LoadVideoClip(std::move(clip), loop, volume);
}

// Records the URL first and then loads it, so that a started notice raised during the load is
// already compared with the new URL.
void StoryPlayerView::LoadVideoURL(const std::string& url, bool loop, float volume) {
    if (!currentVideoPlayer) {
        LogManager::LogError("【StoryPlayerView】currentVideoPlayer为null，无法加载视频URL");
        return;
    }
    // The started check compares against the engine player's URL, so the expected URL is recorded
    // when the adapter has such a player.
    if (currentVideoPlayer->GetVideoPlayer())
        expectedVideoUrl = url;
    if (PlatformSwitchHelper::RequiresPlatformSpecificVideoPlayer() || PlatformSwitchHelper::IsDouyin() ||
        InWebPreview())
        currentWeChatVideoUrl = url;
    currentVideoPlayer->LoadVideoURL(url, loop, volume);
}

// Turns a project path into a resource path, loads the clip and sets it on the engine player. It
// neither prepares nor plays; on failure it logs and leaves the player's present source and
// settings untouched.
void StoryPlayerView::LoadLocalVideo(const std::string& videoPath, bool loop, float volume) {
    if (!videoPlayer)
        return;
    // The path is taken relative to the resource root: "Assets/Resources/Videos/a.mp4" loses its
    // first 17 characters and becomes "Videos/a.mp4". The else matters, as one prefix at most is
    // cut.
    std::string path = videoPath;
    if (path.starts_with("Assets/Resources/"))
        path.erase(0, 17);
    else if (path.starts_with("Resources/"))
        path.erase(0, 10);
    // A bare file name is looked up in the story video folder; a path with a slash in it is kept
    // as given.
    if (!path.starts_with("GameResources/") && path.find('/') == std::string::npos)
        path = "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/" + path;
    // Cuts the extension, but only when the last dot lies in the file name: "Videos/a.mp4" becomes
    // "Videos/a", while "v1.2/intro" keeps its dot because a slash follows it.
    if (const auto dot = path.rfind('.'); dot != std::string::npos && path.find('/', dot) == std::string::npos)
        path.erase(dot);

    LoadManager* loader = LoadManager::Instance();
    VideoClipRef clip = loader ? loader->Load<VideoClip>(path) : nullptr;
    // Second attempt among the preview videos: ".../StoryVideos/intro" is tried as
    // ".../ChapterPreviewVideos/intro". path itself stays unchanged, so the error below names the
    // place first looked in.
    if (!clip && loader && path.find("StoryVideos") != std::string::npos) {
        std::string preview = path;
        // 11 is the length of "StoryVideos" and 20 that of its replacement, so the search resumes
        // right behind the inserted text. Both numbers have to change with the names.
        for (auto at = preview.find("StoryVideos"); at != std::string::npos; at = preview.find("StoryVideos", at + 20))
            preview.replace(at, 11, "ChapterPreviewVideos");
        clip = loader->Load<VideoClip>(preview);
    }
    if (!clip) {
        LogManager::LogError("【视频播放器】无法加载视频：" + path);
        return;
    }
    videoPlayer->SetClip(*clip);
    videoPlayer->SetLooping(loop);
    videoPlayer->SetPlayOnAwake(false);
    videoPlayer->SetDirectAudioVolume(0, volume);
}

// Sets the URL and the playback settings on the engine player without preparing or starting it; a
// missing player makes it a silent no-op.
void StoryPlayerView::LoadOnlineVideo(const std::string& url, bool loop, float volume) {
    if (!videoPlayer)
        return;
    videoPlayer->SetUrl(url);
    videoPlayer->SetLooping(loop);
    videoPlayer->SetPlayOnAwake(false);
    videoPlayer->SetDirectAudioVolume(0, volume);
}

// ---- Visibility ----

void StoryPlayerView::ShowVideo() {
    if (PlatformSwitchHelper::IsDouyin())
        RepairDouyinPicture();
    if (!renderStrategy) {
        LogManager::LogError("【视频渲染】renderStrategy为null，无法显示视频");
        return;
    }
    renderStrategy->ShowVideo(videoContainer.Get(), videoDisplay.Get());
    EnsureVideoContainerVisible();
    if (videoContainer)
        videoContainer->Object().SetActive(true);
    AlignDialogContainerToActiveDisplay();
    if (!PlatformSwitchHelper::IsDouyin())
        return;
    if (videoDisplay && !videoDisplay->GetRenderTexture())
        LogManager::LogError("【视频渲染】抖音平台-显示视频后videoDisplay仍没有纹理");
    // Alpha is compared with 0.01 rather than 0, so a nearly transparent container counts as
    // hidden too. The object can still be inactive after SetActive(true) when one of its parents
    // is inactive, which is why ActiveInHierarchy is tested.
    if (videoContainer && (videoContainer->Alpha() < 0.01f || !videoContainer->Object().ActiveInHierarchy())) {
        LogManager::Error(LogTag::General, "【视频渲染】抖音平台-视频容器仍不可见，alpha={}，active={}",
                          FormatFloat(videoContainer->Alpha()), videoContainer->Object().ActiveInHierarchy());
        EnsureVideoContainerVisible();
        videoContainer->Object().SetActive(true);
    }
}

// The skip button goes in every case. With a strategy, hiding is left entirely to it; otherwise
// the display object is switched off and the container is made transparent but stays active.
void StoryPlayerView::HideVideo() {
    HideVideoSkipButton();
    if (renderStrategy) {
        renderStrategy->HideVideo(videoContainer.Get(), videoDisplay.Get());
        return;
    }
    if (videoDisplay)
        videoDisplay->Object().SetActive(false);
    HideVideoContainer();
}

void StoryPlayerView::EnsureVideoContainerVisible() {
    if (!videoContainer)
        return;
    videoContainer->SetAlpha(1);
    videoContainer->SetBlocksRaycasts(true);
}

void StoryPlayerView::HideVideoContainer() {
    if (!videoContainer)
        return;
    // Transparency alone does not stop a canvas group from catching taps, so raycast blocking is
    // switched off with it and on again in EnsureVideoContainerVisible.
    videoContainer->SetAlpha(0);
    videoContainer->SetBlocksRaycasts(false);
}

void StoryPlayerView::EnsureVideoDisplayVisible() {
    if (!videoDisplay)
        return;
    videoDisplay->Object().SetActive(true);
    // The colour tints the texture, so white shows the video unchanged. Without a texture the
    // image is a plain area of that colour, and black avoids a white flash.
    videoDisplay->SetColor(videoDisplay->GetRenderTexture() ? Color::White() : Color::Black());
}

void StoryPlayerView::HideVideoDisplay() {
    if (videoDisplay)
        videoDisplay->Object().SetActive(false);
}

// ---- Resets ----

void StoryPlayerView::ResetVideoPlayerState() {
    if (videoPlayer)
        videoPlayer->Stop();
    if (Object().ActiveInHierarchy())
        delayedResetCoroutine = StartRoutine(DelayedResetVideoPlayer());
}

Routine StoryPlayerView::DelayedResetVideoPlayer() {
    co_await NextFrame();
    // The player is tested again because it may have gone during the frame that was waited.
    if (!videoPlayer)
        co_return;
    // The player is detached before the texture is handed over for release, so it no longer draws
    // into a texture about to go.
    videoPlayer->SetTargetTexture(nullptr);
    if (currentVideoTexture) {
        StartDelayedTextureRelease(currentVideoTexture.Get());
        currentVideoTexture = nullptr;
    }
    videoPlayer->SetSource(VideoSource::Url);
    videoPlayer->SetUrl("");
}

// The immediate counterpart of ResetVideoPlayerState: it needs no later frame and also covers
// nextVideoTexture, the paused flag and the last-frame overlay.
void StoryPlayerView::ClearVideoPlayerState() {
    if (videoPlayer) {
        VideoPlayer& player = *videoPlayer;
        try {
            // The direct relays go first, so that the stop and the source changes below are not
            // reported through them. The adapter's relays stay bound.
            UnbindRelaysDirectly();
            if (player.IsPlaying())
                player.Stop();
            if (player.Clip())
                player.SetClip({});
            if (!player.Url().empty())
                player.SetUrl("");
            if (RenderTexture* target = player.TargetTexture().Get()) {
                target->Release();
                player.SetTargetTexture(nullptr);
            }
            player.Prepare();
        } catch (const std::exception& exception) {
            LogManager::LogError(std::string("清理视频播放器状态时发生错误: ") + exception.what());
        }
    }
    ReleaseVideoTextureNow(currentVideoTexture, "释放currentVideoTexture时发生错误: ");
    ReleaseVideoTextureNow(nextVideoTexture, "释放nextVideoTexture时发生错误: ");
    isPaused = false;
    HideLastFrameOverlay(true, "清理视频播放器状态");
}

// Restarts the present source from the beginning on the engine player itself, at normal speed.
void StoryPlayerView::ResetVideoPlayerForReplay() {
    if (!videoPlayer)
        return;
    VideoPlayer& player = *videoPlayer;
    if (player.IsPlaying())
        player.Stop();
    player.SetFrame(0);
    player.SetTime(0);
    player.SetPlaybackSpeed(1);
    ReloadSourceForReplay(player);
    // Bound before Prepare and Play, so that the notices these two bring about reach the relays.
    BindRelaysDirectly();
    player.Prepare();
    player.Play();
}

// Takes the source off the player and puts the same one back. A clip wins over a URL when both are
// set, and with neither nothing happens.
void StoryPlayerView::ReloadSourceForReplay(VideoPlayer& player) {
    if (player.Clip()) {
        // Copied out first, because the next line clears the player's own; the URL below is
        // handled the same way.
        Engine::VideoClip clip = player.Clip();
        player.SetClip({});
        player.SetClip(std::move(clip));
    } else if (!player.Url().empty()) {
        std::string url = player.Url();
        player.SetUrl("");
        player.SetUrl(std::move(url));
    }
}

// The replay reset binds the relays to the engine player itself; they are kept to one binding, which the clearing
// removes, so that each notice reaches the relays once from here on top of the adapter.
void StoryPlayerView::BindRelaysDirectly() {
    UnbindRelaysDirectly();
    if (!videoPlayer)
        return;
    VideoPlayer& player = *videoPlayer;
    // The order is prepared, started, loop point, error, and UnbindRelaysDirectly removes them by
    // these positions. A relay added here needs its removal there and a new count in the size
    // test.
    directRelays = {
        player.prepareCompleted.Add(this, [this](VideoPlayer& p) { OnVideoPreparedInternal(&p); }),
        player.started.Add(this, [this](VideoPlayer& p) { OnVideoStartedInternal(&p); }),
        player.loopPointReached.Add(this, [this](VideoPlayer& p) { OnVideoFinishedInternal(&p); }),
        player.errorReceived.Add(this, [this](VideoPlayer& p, const std::string& m) { OnVideoErrorInternal(&p, m); }),
    };
}

void StoryPlayerView::UnbindRelaysDirectly() {
    // The list is either empty or holds all four, so the size test makes unbinding harmless when
    // nothing was bound.
    if (videoPlayer && directRelays.size() == 4) {
        VideoPlayer& player = *videoPlayer;
        player.prepareCompleted.Remove(directRelays[0]);
        player.started.Remove(directRelays[1]);
        player.loopPointReached.Remove(directRelays[2]);
        player.errorReceived.Remove(directRelays[3]);
    }
    // Cleared even when the player has gone, as the stored entries are of no use without it.
    directRelays.clear();
}

}  // namespace Reelplot
