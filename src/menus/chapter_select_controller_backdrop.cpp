/*
 * Drives the looping video and the music behind the chapter screen, from loading to fading. Video
 * and music follow the same path: the initializer finds or resolves its component, asks the load
 * manager for the configured asset, and a loaded callback falls back to built-in media, sets up
 * the component and starts playback. Restarting or resuming after that reuses the clip already set
 * and loads nothing. The music source's volume is shared by the fade-in, restore and fade-out
 * paths, so a running fade-out tween has to be killed before another path takes the volume over.
 */
#include "engine/base/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "menus/backdrop_music.h"
#include "menus/built_in_media.h"
#include "menus/chapter_select_controller.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// Logged both through the game's log and straight to the engine's.
void LogBothWays(const std::string& message) {
    LogManager::Log(message);
    Engine::LogInfo("{}", message);
}

bool IsWebPreview() {
    const LoadManager* loads = LoadManager::Instance();
    return loads && loads->IsWebGLPreviewMode();
}

}  // namespace

Engine::RenderTexture* ChapterSelectController::BackgroundVideoTexture() const {
    return backdrop.Texture();
}

// Passes the three handles again on every call, because InitializeBackgroundVideo may fill in the
// player and the display late. Code that only reads or releases the texture uses the member
// directly.
PreviewVideo& ChapterSelectController::Backdrop() {
    return backdrop.UseParts(backgroundVideoPlayer, backgroundVideoDisplay, backgroundVideoContainer);
}

bool ChapterSelectController::HasBackgroundMusic() const {
    return viewConfig && viewConfig->backgroundMusicName && !viewConfig->backgroundMusicName->empty();
}

void ChapterSelectController::SetBackdropVideoShown(bool shown) {
    Backdrop().SetShown(Object(), shown);
}

void ChapterSelectController::InitializeBackgroundMedia() {
    InitializeBackgroundVideo();
    InitializeBackgroundMusic();
}

// The video.

void ChapterSelectController::InitializeBackgroundVideo() {
    // A player given by the scene, or one already on this object, keeps its own settings; only a
    // newly added one gets these defaults.
    if (!backgroundVideoPlayer) {
        backgroundVideoPlayer = GetComponent<Engine::VideoPlayer>();
        if (!backgroundVideoPlayer) {
            Engine::VideoPlayer& added = Object().AddComponent<Engine::VideoPlayer>();
            added.SetPlayOnAwake(false);
            added.SetLooping(true);
            added.SetRenderMode(Engine::VideoRenderMode::RenderTexture);
            backgroundVideoPlayer = added;
        }
    }
    // Removing first keeps a repeated call from subscribing twice, which would log each player
    // error twice.
    backgroundVideoPlayer->errorReceived.Remove(this, &ChapterSelectController::OnBackgroundVideoPlayerError);
    backgroundVideoPlayer->errorReceived.Add(this, &ChapterSelectController::OnBackgroundVideoPlayerError);
    if (!backgroundVideoDisplay) {
        backgroundVideoDisplay = GetComponent<Engine::RawImage>();
        if (!backgroundVideoDisplay && Object().ChildCount() > 0)
            backgroundVideoDisplay = Object().Child(0).GetComponent<Engine::RawImage>();
    }

    if (!viewConfig || !viewConfig->backgroundVideoName || viewConfig->backgroundVideoName->empty()) {
        SetBackdropVideoShown(false);
        return;
    }
    // Copied by value because the load callback may run after the configuration has changed.
    const std::string path = *viewConfig->backgroundVideoName;
    LogBothWays(fmt::format("{}[ChapterSelect] 背景视频开始加载 path={}, isWebGLPreview={}", WEB_PREVIEW_DIAG_PREFIX,
                            path, IsWebPreview()));
    LoadManager* loads = LoadManager::Instance();
    // A missing load manager takes the same path as a failed load, so the built-in media still
    // gets its chance.
    if (!loads) {
        OnBackgroundVideoLoaded(path, nullptr);
        return;
    }
    loads->LoadAsync<Engine::VideoClip>(
        path, WhileAlive(this, [this, path](VideoClipRef clip) { OnBackgroundVideoLoaded(path, std::move(clip)); }));
}

void ChapterSelectController::OnBackgroundVideoLoaded(const std::string& path, VideoClipRef loaded) {
    LogBothWays(fmt::format("{}[ChapterSelect] 背景视频LoadAsync回调 loadedClipNull={}", WEB_PREVIEW_DIAG_PREFIX,
                            loaded == nullptr));
    if (!loaded)
        loaded = BuiltInMedia::LoadVideoClip(path);
    // A failed load and a loaded but empty clip both end up as an empty value here, so one check
    // covers them.
    const Engine::VideoClip clip = loaded ? *loaded : Engine::VideoClip();
    if (!clip) {
        LogManager::LogError("无法加载背景视频：" + path);
        SetBackdropVideoShown(false);
        return;
    }
    Engine::VideoPlayer* player = backgroundVideoPlayer.Get();
    // PlayVideoWithDelay sets the clip and looping again but not the volume, so the volume has to
    // be set here.
    if (player) {
        player->SetClip(clip);
        player->SetLooping(viewConfig->loopBackgroundVideo);
        player->SetDirectAudioVolume(0, viewConfig->backgroundVideoVolume);
    }
    // Must come before the play routine, which remakes a texture that has lost its memory but
    // creates none where there was none. Showing the backdrop at the end undoes an earlier hide.
    SetupVideoDisplay(clip);
    StartRoutine(PlayVideoWithDelay(clip));
    SetBackdropVideoShown(true);
}

void ChapterSelectController::SetupVideoDisplay(const Engine::VideoClip& clip) {
    Engine::RectTransform* rect = Backdrop().FitToScreen(clip);
    if (!rect)
        return;
    // The scale is assigned, not multiplied, so repeated calls don't compound: 1.2 gives 1.2 on
    // both axes each time. A value of 1 leaves the scale as the fit left it.
    if (viewConfig && viewConfig->backgroundVideoScale != 1)
        rect->SetLocalScale({viewConfig->backgroundVideoScale, viewConfig->backgroundVideoScale});
    // The backdrop's texture has the clip's own size.
    ReplaceBackgroundVideoTexture(clip.Width(), clip.Height());
}

void ChapterSelectController::ReplaceBackgroundVideoTexture(int width, int height) {
    Backdrop().CreateTexture(width, height);
}

void ChapterSelectController::ReleaseBackgroundVideoTexture() {
    backdrop.ReleaseTexture();
}

Routine ChapterSelectController::PlayVideoWithDelay(Engine::VideoClip clip) {
    Engine::VideoPlayer* player = backgroundVideoPlayer.Get();
    if (!player)
        co_return;
    if (player->IsPlaying())
        player->Stop();
    // A texture object can exist without its graphics memory, and the video would then have
    // nothing to draw into. It is remade at the clip's size; an empty clip has no size, so the
    // texture is only released.
    if (Engine::RenderTexture* texture = backdrop.Texture(); texture && !texture->IsCreated()) {
        texture->Release();
        if (clip)
            ReplaceBackgroundVideoTexture(clip.Width(), clip.Height());
    }
    player->SetClip(clip);
    player->SetLooping(viewConfig ? viewConfig->loopBackgroundVideo : true);
    // Shared with the awaited routine, which reports success through it. If it is still false
    // after the wait, the video did not start and an error is logged.
    const auto played = std::make_shared<bool>(false);
    co_await PreviewVideo::PlayWhenPrepared(player, 3.0f, played);
    if (!*played)
        LogManager::LogError("视频准备超时或失败");
}

// Replays the clip the player already holds. If none has arrived yet, nothing is started here and
// OnBackgroundVideoLoaded starts it later.
void ChapterSelectController::RestartBackgroundVideo() {
    if (!viewConfig || !viewConfig->backgroundVideoName || viewConfig->backgroundVideoName->empty())
        return;
    if (Engine::VideoPlayer* player = backgroundVideoPlayer.Get(); player && player->Clip())
        StartRoutine(PlayVideoWithDelay(player->Clip()));
    SetBackdropVideoShown(true);
}

void ChapterSelectController::OnBackgroundVideoPlayerError(Engine::VideoPlayer& source, const std::string& message) {
    // Falls back from the URL to the clip's path; if both are empty the log shows "<null>".
    const std::string url = source.Url().empty() ? source.Clip().Path() : source.Url();
    const std::string line = "[WP-PreviewVideo] [ChapterSelect] 背景VideoPlayer错误 sourceUrl=" +
                             (url.empty() ? std::string("<null>") : url) + ", message=" + message;
    LogManager::LogError(line);
    Engine::LogError("{}", line);
}

// The music.

void ChapterSelectController::InitializeBackgroundMusic() {
    // Runs before the name check, so the source is resolved even when no music is configured.
    BackdropMusic::ResolveSource(Object(), backgroundMusicSource, musicMixerGroup);
    if (!HasBackgroundMusic())
        return;
    const std::string path = *viewConfig->backgroundMusicName;
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        OnBackgroundMusicLoaded(path, nullptr);
        return;
    }
    loads->LoadAsync<Engine::AudioClip>(
        path, WhileAlive(this, [this, path](AudioClipRef clip) { OnBackgroundMusicLoaded(path, std::move(clip)); }));
}

void ChapterSelectController::OnBackgroundMusicLoaded(const std::string& path, AudioClipRef loaded) {
    if (!loaded)
        loaded = BuiltInResources::LoadAudioClip(path);
    if (!loaded) {
        LogManager::LogError("无法加载背景音乐：" + path);
        return;
    }
    Engine::AudioSource* source = backgroundMusicSource.Get();
    if (!source)
        return;
    source->SetClip(loaded);
    source->SetVolume(viewConfig->backgroundMusicVolume);
    source->SetLoop(viewConfig->loopBackgroundMusic);
    // With a fade-in, the routine drops the volume just set to 0 and raises it again; with a time
    // of 0, playback starts at the configured volume.
    if (viewConfig->backgroundMusicFadeInTime > 0)
        StartRoutine(FadeInBackgroundMusic());
    else
        source->Play();
}

void ChapterSelectController::StartBackgroundMusic() {
    Engine::AudioSource* source = backgroundMusicSource.Get();
    if (!source || !HasBackgroundMusic())
        return;
    if (viewConfig->backgroundMusicFadeInTime > 0) {
        StartRoutine(FadeInBackgroundMusic());
    } else {
        // The fade-in routine kills the tween itself. This branch has to do it here, or a running
        // fade-out would go on pulling the volume down to 0.
        KillMusicFade();
        source->SetVolume(viewConfig->backgroundMusicVolume);
        source->Play();
    }
}

void ChapterSelectController::ResumeBackgroundMusic() {
    Engine::AudioSource* source = backgroundMusicSource.Get();
    if (!source || !HasBackgroundMusic())
        return;
    // Stopped music starts over. Music still playing below 0.01, as after a fade-out that did not
    // stop the source, is raised again from where it is in the clip.
    if (!source->IsPlaying())
        StartBackgroundMusic();
    else if (source->Volume() < 0.01f)
        StartRoutine(RestoreBackgroundMusic());
}

void ChapterSelectController::KillMusicFade() {
    if (musicFadeTween.IsActive())
        musicFadeTween.Kill();
}

Routine ChapterSelectController::FadeInBackgroundMusic() {
    KillMusicFade();
    const Handle<Engine::AudioSource> source = backgroundMusicSource;
    if (!source)
        co_return;
    const float target = viewConfig ? viewConfig->backgroundMusicVolume : 0.5f;
    const float duration = viewConfig ? viewConfig->backgroundMusicFadeInTime : 1.0f;
    // Silenced before Play so that the old volume isn't heard for a moment.
    source->SetVolume(0);
    source->Play();
    co_await BackdropMusic::RaiseVolume(source, target, duration);
}

Routine ChapterSelectController::RestoreBackgroundMusic() {
    const Handle<Engine::AudioSource> source = backgroundMusicSource;
    // Unlike the fade-in, this neither resets the volume nor calls Play, so it applies only to a
    // source that is playing almost silently.
    if (!source || !source->IsPlaying() || source->Volume() >= 0.01f)
        co_return;
    KillMusicFade();
    const float target = viewConfig ? viewConfig->backgroundMusicVolume : 0.5f;
    const float duration = viewConfig ? viewConfig->backgroundMusicFadeInTime : 1.0f;
    co_await BackdropMusic::RaiseVolume(source, target, duration);
}

Routine ChapterSelectController::FadeOutBackgroundMusic(bool fadeCompletely) {
    KillMusicFade();
    const Handle<Engine::AudioSource> source = backgroundMusicSource;
    if (!source)
        co_return;
    // Starting from the current volume avoids a jump when a fade-in is cut short.
    const float from = source->Volume();
    const float duration = viewConfig ? viewConfig->backgroundMusicFadeOutTime : 1.0f;
    if (duration <= 0) {
        source->SetVolume(0);
        if (fadeCompletely)
            source->Stop();
        co_return;
    }
    // A tween on the source rather than steps of this routine: the screen hides itself as the fade begins, and the
    // fade must run on until the music is silent.
    musicFadeTween = MakeTween(
        source, duration, [] {},
        [source, from](float progress) {
            // From 0.5, progress 0.25 gives 0.375. The clamp keeps progress above 1 from making
            // the volume negative. The callbacks hold the source's handle and not the screen, and
            // check it each time because the source may be gone.
            if (source)
                source->SetVolume(from * (1 - std::clamp(progress, 0.0f, 1.0f)));
        });
    musicFadeTween.SetEase(Ease::Linear).OnComplete([source, fadeCompletely] {
        if (!source)
            return;
        source->SetVolume(0);
        if (fadeCompletely)
            source->Stop();
    });
    // A copy, so that a later fade stored in the member doesn't prolong this wait; killing this
    // tween ends the wait too.
    const Tween fade = musicFadeTween;
    RoutineWait finished = WaitWhile([fade] { return fade.IsActive(); });
    co_await finished;
}

}  // namespace Reelplot
