/*
 * Loads and plays a chapter tile's preview video, spreading the loads out through a queue shared
 * between tiles. A scheduled tile is queued, waits out a delay in a slot, prepares its player and
 * asks for the clip; the answer either starts playback or falls back to the thumbnail. Slot count
 * and queue live in one SharedPreviewState, so a tile that takes a slot has to give it back even
 * when its routine is stopped. Two counters tell late steps from current ones:
 * previewRequestVersion covers the queue and the delay, clipRequestVersion the clip's arrival.
 */
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_source.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "menus/built_in_media.h"
#include "menus/chapter_item_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Reelplot {

ChapterItemController::SharedPreviewState& ChapterItemController::Shared() {
    return RunState<SharedPreviewState>();
}

namespace {

bool IsWebPreview() {
    // With no load manager the answer is false, so callers take the ordinary path.
    const LoadManager* loads = LoadManager::Instance();
    return loads && loads->IsWebGLPreviewMode();
}

/// A diagnostic line that goes to the engine's log as well.
void LogDiagnostic(const std::string& message) {
    LogManager::Log(message);
    Engine::LogInfo("{}", message);
}

}  // namespace

int ChapterItemController::ActivePreviewLoads() {
    return Shared().activePreviewLoads;
}

int ChapterItemController::QueuedPreviewLoads() {
    return static_cast<int>(Shared().previewLoadQueue.size());
}

// The shared queue: at most two tiles wait in their slot at once, so that a screen that builds many tiles spreads
// their video loads out.

bool ChapterItemController::ShouldProcessPreview() const {
    // The last three tests keep a tile from loading twice: its load is finished, it holds a slot,
    // or its routine is still running.
    return IsActiveAndEnabled() && _chapterData && !_chapterData->previewVideoPath.empty() && !previewLoaded &&
           !isProcessingPreview && !previewLoadRoutine.IsRunning();
}

// The version is the one the tile had when it was queued. A request queued at version 3 is refused
// once CancelPreviewLoad has moved the tile on to 4.
bool ChapterItemController::ShouldProcessPreviewRequest(int requestVersion) const {
    return ShouldProcessPreview() && previewRequestVersion == requestVersion;
}

void ChapterItemController::SchedulePreviewLoad() {
    if (!ShouldProcessPreview() || inPreviewQueue)
        return;
    // Must be set before the queue is served: TryProcessPreviewQueue may pop this very entry at
    // once and clear the flag. Set afterwards, it would stay true and block later requests.
    inPreviewQueue = true;
    Shared().previewLoadQueue.push_back({this, previewRequestVersion});
    TryProcessPreviewQueue();
}

void ChapterItemController::TryProcessPreviewQueue() {
    SharedPreviewState& shared = Shared();
    // The count rises inside LoadPreviewRoutine, not in this loop, so the limit relies on
    // StartRoutine running the routine up to its first wait before it returns.
    while (shared.activePreviewLoads < MaxConcurrentPreviewLoads && !shared.previewLoadQueue.empty()) {
        const PreviewRequest request = shared.previewLoadQueue.front();
        shared.previewLoadQueue.pop_front();
        ChapterItemController* item = request.Item.Get();
        // An entry whose tile no longer exists is dropped without using up a slot.
        if (!item)
            continue;
        // Cleared before the version is checked, so that a refused request does not keep the tile
        // from being queued again.
        item->inPreviewQueue = false;
        if (item->ShouldProcessPreviewRequest(request.Version))
            item->previewLoadRoutine = item->StartRoutine(item->LoadPreviewRoutine(request.Version));
    }
}

// Holds the slot for the delay and the setup, without waiting for the clip itself. previewLoaded
// therefore means that the clip was asked for, not that it plays.
Routine ChapterItemController::LoadPreviewRoutine(int requestVersion) {
    isProcessingPreview = true;
    ++Shared().activePreviewLoads;
    co_await WaitSeconds(PreviewLoadDelaySeconds);
    // A request that went stale during the delay skips the setup but still runs the lines below,
    // which hand the slot on.
    if (previewRequestVersion == requestVersion) {
        InitializeVideoPlayerIfNeeded();
        SetupVideoPreview();
        previewLoaded = true;
    }
    isProcessingPreview = false;
    Shared().activePreviewLoads = std::max(0, Shared().activePreviewLoads - 1);
    // Emptied before the queue is served, because ShouldProcessPreview turns a tile away while its
    // routine handle counts as running.
    previewLoadRoutine = {};
    TryProcessPreviewQueue();
}

// Gives back the slot of a routine that was stopped and so cannot reach its own release.
// isProcessingPreview records whether this tile holds a slot, which makes a second call do
// nothing.
void ChapterItemController::ReleasePreviewSlot() {
    if (!isProcessingPreview)
        return;
    isProcessingPreview = false;
    Shared().activePreviewLoads = std::max(0, Shared().activePreviewLoads - 1);
    TryProcessPreviewQueue();
}

void ChapterItemController::CancelPreviewLoad() {
    // The routine has to stop before its slot is released; otherwise it could wake later and lower
    // the count a second time.
    StopRoutine(previewLoadRoutine);
    StopPreparePlayRoutine("CancelPreviewLoad");
    ReleasePreviewSlot();
    inPreviewQueue = false;
    previewLoadRoutine = {};
    // A request still waiting in the queue is not removed there; the raised version makes it stale
    // when it is popped.
    ++previewRequestVersion;
}

void ChapterItemController::StopPreparePlayRoutine(const std::string& reason) {
    if (preparePlayRoutine.IsRunning()) {
        StopRoutine(preparePlayRoutine);
        preparePlayRoutine = {};
        LogManager::Log("[WP-PreviewVideo] [ChapterItem] 停止Prepare协程 reason=" + reason + ", chapterId=" +
                        (_chapterData ? _chapterData->chapterId : std::string()) + ", url=" + activePreparingUrl);
    }
    // Comes after the log line, which still reads the URL, and runs even if no routine was active.
    activePreparingUrl.clear();
}

void ChapterItemController::ResetPreviewState(bool isNewChapter) {
    CancelPreviewLoad();
    StopRoutine(thumbnailLoadRoutine);
    thumbnailLoadRoutine = {};
    // A tile without a video counts as loaded from the start, so nothing is scheduled for it.
    previewLoaded = !_chapterData || _chapterData->previewVideoPath.empty();
    // The same chapter keeps its player and texture. A new one drops them and clears the flag, so
    // that the next load runs InitializeVideoPlayerIfNeeded in full again.
    if (isNewChapter) {
        FreeVideoResources();
        videoPlayerInitialized = false;
        preview.ForgetClip();
    }
    SetVideoShown(false);
}

void ChapterItemController::FreeVideoResources() {
    Preview().Release();
}

void ChapterItemController::ReleaseVideoRenderTexture() {
    preview.ReleaseTexture();
}

Engine::RenderTexture* ChapterItemController::VideoRenderTexture() const {
    return preview.Texture();
}

// Hands the tile's current player, display and container to the preview on each call, so changes
// to those three fields reach it before it is used.
PreviewVideo& ChapterItemController::Preview() {
    return preview.UseParts(videoPlayer, videoDisplay, videoContainer);
}

void ChapterItemController::SetVideoShown(bool shown) {
    Preview().SetShown(Object(), shown);
}

// The player and its clip.

void ChapterItemController::InitializeVideoPlayerIfNeeded() {
    if (videoPlayerInitialized)
        return;
    videoPlayerInitialized = true;
    ReleaseVideoRenderTexture();

    PreviewVideo& video = Preview();
    // Resolve settles which player and display the preview uses. Both are copied back into the
    // tile's fields, which SetupVideoPreview and PlayPreviewClip read; the dereference below
    // relies on a player being there.
    video.Resolve(Object());
    videoPlayer = video.player;
    Engine::VideoPlayer& player = *videoPlayer;
    player.SetAudioOutputMode(Engine::VideoAudioOutputMode::AudioSource);
    // Removing first keeps a single subscription when the same player is initialized again after a
    // chapter change.
    player.errorReceived.Remove(this, &ChapterItemController::OnPreviewVideoPlayerError);
    player.errorReceived.Add(this, &ChapterItemController::OnPreviewVideoPlayerError);
    player.SetWaitForFirstFrame(false);
    player.SetSkipOnDrop(true);
    // An audio source that is already assigned is kept. A new one must not play on awake, since
    // the video player is what drives it.
    if (!player.GetTargetAudioSource(0)) {
        Engine::AudioSource& sound = Object().AddComponent<Engine::AudioSource>();
        sound.SetPlayOnAwake(false);
        player.SetTargetAudioSource(0, &sound);
    }

    videoDisplay = video.display;

    // A provisional size until the clip is known; PlayPreviewClip creates the texture again from
    // the clip's own dimensions.
    video.CreateTexture(1920, 1080);
    if (videoDisplay)
        player.SetAspectMode(Engine::VideoAspectMode::Stretch);
}

void ChapterItemController::SetupVideoPreview() {
    Engine::VideoPlayer* player = videoPlayer.Get();
    Engine::RawImage* display = videoDisplay.Get();
    if (!player || !display) {
        LogManager::LogError(
            fmt::format("{}【章节预览视频】❌ 组件缺失: videoPlayer={}, videoDisplay={}, videoContainer={}", LOG_PREFIX,
                        player != nullptr, display != nullptr, true));
        return;
    }
    if (!_chapterData || _chapterData->previewVideoPath.empty()) {
        ShowThumbnailImage();
        return;
    }
    const std::string path = _chapterData->previewVideoPath;
    // Captured by value, so that the answer can be compared with whatever chapter the tile shows
    // by then.
    const std::string chapterId = _chapterData->chapterId;
    LogDiagnostic(fmt::format("{}[ChapterItem] 开始加载 chapterId={}, requestPath={}, isWebGLPreview={}",
                              WEB_PREVIEW_DIAG_PREFIX, chapterId, path, IsWebPreview()));
    const int requestVersion = clipRequestVersion;
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        // Without a load manager the answer is an immediate null, which still gives the built-in
        // clip and then the thumbnail their turn.
        OnPreviewClipLoaded(requestVersion, chapterId, nullptr);
        return;
    }
    // Tied to the tile's life: a clip that arrives after the tile was destroyed is dropped with it.
    loads->LoadAsync<Engine::VideoClip>(path, WhileAlive(this, [this, requestVersion, chapterId](VideoClipRef clip) {
                                            OnPreviewClipLoaded(requestVersion, chapterId, std::move(clip));
                                        }));
}

void ChapterItemController::OnPreviewClipLoaded(int requestVersion, std::string chapterId, VideoClipRef loaded) {
    LogDiagnostic(fmt::format("{}[ChapterItem] LoadAsync回调 chapterId={}, loadedClipNull={}", WEB_PREVIEW_DIAG_PREFIX,
                              chapterId, loaded == nullptr));
    // If the tile asked for "c1" and shows "c2" when the clip arrives, the clip is dropped. The
    // version also catches an outdated request for the same chapter.
    if (requestVersion != clipRequestVersion || !_chapterData || _chapterData->chapterId != chapterId) {
        LogDiagnostic(fmt::format("{}[ChapterItem] 章节已更换，丢弃迟到的预览视频 chapterId={}",
                                  WEB_PREVIEW_DIAG_PREFIX, chapterId));
        return;
    }
    try {
        // A failed load is retried with the built-in clip of the same path; the thumbnail is shown
        // only if that is missing too.
        if (!loaded)
            loaded = BuiltInMedia::LoadVideoClip(_chapterData->previewVideoPath);
        const Engine::VideoClip clip = loaded ? *loaded : Engine::VideoClip();
        if (!clip) {
            LogManager::LogError("[ChapterItem] 【章节预览视频】❌❌❌ 无法加载视频：" + _chapterData->previewVideoPath);
            LogManager::LogError("[ChapterItem] 【章节预览视频】回退到显示缩略图");
            ShowThumbnailImage();
            return;
        }
        PlayPreviewClip(clip);
    } catch (const std::exception& error) {
        LogDiagnostic(fmt::format("{}[ChapterItem] LoadAsync回调异常 chapterId={}, ex={}", WEB_PREVIEW_DIAG_PREFIX,
                                  chapterId, error.what()));
    }
}

// Expects _chapterData to be set, which OnPreviewClipLoaded has checked. The clip must be on the
// player before SetupImageAspectRatio, which reads its size from there, and Play comes last, once
// texture and layout are ready.
void ChapterItemController::PlayPreviewClip(const Engine::VideoClip& clip) {
    Engine::VideoPlayer* player = videoPlayer.Get();
    if (!player)
        return;
    if (Engine::Image* image = chapterImage.Get())
        image->SetEnabled(false);
    SetVideoShown(true);
    player->Stop();
    player->SetSource(Engine::VideoSource::Clip);
    player->SetClip(clip);
    player->SetLooping(_chapterData->loopPreviewVideo);
    if (Engine::AudioSource* sound = player->GetTargetAudioSource(0).Get()) {
        sound->SetMute(_chapterData->mutePreviewVideo);
        sound->SetVolume(_chapterData->previewVideoVolume);
    }
    CreateRenderTextureForVideo(clip);
    SetupAdaptiveDisplay(clip);
    SetupImageAspectRatio();
    player->Play();
}

void ChapterItemController::OnPreviewVideoPlayerError(Engine::VideoPlayer& /*source*/, const std::string& message) {
    const Engine::VideoPlayer* player = videoPlayer.Get();
    std::string url = "<null>";
    // A player fed with a clip has no URL, so the clip's path is logged as the source instead.
    if (player)
        url = player->Url().empty() ? player->Clip().Path() : player->Url();
    LogManager::LogError("[WP-PreviewVideo] [ChapterItem] VideoPlayer错误 chapterId=" +
                         (_chapterData ? _chapterData->chapterId : std::string()) + ", sourceUrl=" + url +
                         ", message=" + message);
}

// Sizes.

std::pair<int, int> ChapterItemController::RenderTextureSizeFor(int videoWidth, int videoHeight) {
    return PreviewVideo::TextureSizeFor(videoWidth, videoHeight);
}

void ChapterItemController::CreateRenderTextureForVideo(const Engine::VideoClip& clip) {
    CreateRenderTextureForVideoUrl(clip.Width(), clip.Height());
}

void ChapterItemController::CreateRenderTextureForVideoUrl(int videoWidth, int videoHeight) {
    // An invalid size is only logged here and passed on unchanged; TextureSizeFor decides what the
    // texture gets.
    if (videoWidth <= 0 || videoHeight <= 0)
        LogManager::LogWarning(
            fmt::format("{}【章节预览视频】  → ⚠️ 尺寸无效({}x{})，使用默认: {}x{}", LOG_PREFIX,
                        videoWidth, videoHeight, 1080, 1920));
    PreviewVideo& video = Preview();
    const auto [width, height] = PreviewVideo::TextureSizeFor(videoWidth, videoHeight);
    video.CreateTexture(width, height);
    if (!video.player)
        LogManager::LogError("[ChapterItem] 【章节预览视频】  → ❌ videoPlayer为null！");
    if (Engine::RawImage* display = video.display.Get())
        display->SetEnabled(true);
    else
        LogManager::LogError("[ChapterItem] 【章节预览视频】  → ❌ videoDisplay为null！");
}

void ChapterItemController::SetupAdaptiveDisplay(const Engine::VideoClip& clip) {
    Preview().FitToScreen(clip);
}

void ChapterItemController::SetupAdaptiveDisplayForUrl(int videoWidth, int videoHeight) {
    Preview().FitToScreen(videoWidth, videoHeight);
}

}  // namespace Reelplot
