#include "engine/base/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/raw_image.h"
#include "menus/backdrop_music.h"
#include "menus/built_in_media.h"
#include "menus/story_collection_select_controller.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr std::string_view CollectionVideoFolder =
    "GameResources/GameResources/Stories/StoryCollections/CollectionPreviewVideos/";
constexpr std::string_view CollectionMusicFolder =
    "GameProduceFiles/GameResources/Stories/StoryCollections/CollectionBGM/";
constexpr std::string_view ChapterMusicFolder = "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/";

}  // namespace

void StoryCollectionSelectController::InitializeBackgroundMedia() {
    InitializeBackgroundVideo();
    InitializeBackgroundMusic();
}

// The video.

void StoryCollectionSelectController::InitializeBackgroundVideo() {
    background.Resolve(Object(), backgroundVideoPlayer, backgroundVideoDisplay, backgroundVideoContainer);
    background.Mute();

    const std::string name = viewConfig && viewConfig->backgroundVideoName ? *viewConfig->backgroundVideoName : "";
    VideoClipRef found;
    if (!name.empty()) {
        found = BuiltInMedia::LoadFirstVideoClip(
            {name, "Video/" + name, std::string(CollectionVideoFolder) + name, name + ".mp4", name + ".mov"});
        if (!found || !*found) {
            Engine::LogWarning("背景视频 {} 不在内置资源的固定路径中，不再搜索整个资源目录", name);
            Engine::LogWarning("背景视频加载失败: {}", name);
        }
    }
    const bool shown = found && *found;
    if (shown) {
        const Engine::VideoClip clip = *found;
        background.CreateTextureFor(clip);
        Engine::VideoPlayer& player = *backgroundVideoPlayer;
        player.SetClip(clip);
        player.SetLooping(viewConfig->loopBackgroundVideo);
        player.SetDirectAudioVolume(0, 0);
        SetupBackgroundDisplay(clip);
        StartRoutine(PlayVideoWithDelay(clip));
    }
    background.SetShown(Object(), shown);
}

void StoryCollectionSelectController::SetupBackgroundDisplay(const Engine::VideoClip& clip) {
    Engine::RectTransform* rect = background.FitToScreen(clip);
    if (rect && viewConfig && viewConfig->backgroundVideoScale != 1)
        rect->SetLocalScale({viewConfig->backgroundVideoScale, viewConfig->backgroundVideoScale});
}

void StoryCollectionSelectController::StartBackgroundVideo() {
    if (!backgroundVideoPlayer || !viewConfig->backgroundVideoName || viewConfig->backgroundVideoName->empty())
        return;
    if (!backgroundVideoPlayer->Clip())
        InitializeBackgroundVideo();
    Engine::VideoPlayer* player = backgroundVideoPlayer.Get();
    if (player && player->Clip()) {
        background.Mute();
        StartRoutine(PlayVideoWithDelay(player->Clip()));
        background.SetShown(Object(), true);
    } else {
        Engine::LogWarning("背景视频加载失败");
        background.SetShown(Object(), false);
    }
}

Routine StoryCollectionSelectController::PlayVideoWithDelay(Engine::VideoClip clip) {
    Engine::VideoPlayer* player = backgroundVideoPlayer.Get();
    if (!player)
        co_return;
    if (player->IsPlaying())
        player->Stop();
    background.Mute();
    if (Engine::RenderTexture* texture = background.Texture(); texture && !texture->IsCreated())
        background.CreateTextureFor(clip);
    player->SetClip(clip);
    player->SetLooping(viewConfig ? viewConfig->loopBackgroundVideo : true);
    player->SetDirectAudioVolume(0, 0);
    const auto played = std::make_shared<bool>(false);
    co_await PreviewVideo::PlayWhenPrepared(player, PrepareTimeoutSeconds, played);
    if (!*played)
        Engine::LogWarning("背景视频准备超时，无法播放");
}

// The music.

void StoryCollectionSelectController::InitializeBackgroundMusic() {
    BackdropMusic::ResolveSource(Object(), backgroundMusicSource, musicMixerGroup);
    const std::string name = viewConfig && viewConfig->backgroundMusicName ? *viewConfig->backgroundMusicName : "";
    if (name.empty())
        return;
    const AudioClipRef found = BuiltInMedia::LoadFirstAudioClip({name, std::string(CollectionMusicFolder) + name,
                                                                 std::string(ChapterMusicFolder) + name, name + ".mp3",
                                                                 name + ".wav", name + ".ogg"});
    if (!found) {
        Engine::LogWarning("背景音乐 {} 不在内置资源的固定路径中，不再搜索整个资源目录", name);
        Engine::LogWarning("背景音乐加载失败: {}", name);
        return;
    }
    Engine::AudioSource& music = *backgroundMusicSource;
    music.SetClip(found);
    music.SetVolume(viewConfig->backgroundMusicVolume);
    music.SetLoop(viewConfig->loopBackgroundMusic);
    if (viewConfig->backgroundMusicFadeInTime > 0)
        musicFade = StartRoutine(FadeInBackgroundMusic());
    else
        music.Play();
}

void StoryCollectionSelectController::StartBackgroundMusic() {
    if (!backgroundMusicSource || !viewConfig->backgroundMusicName || viewConfig->backgroundMusicName->empty())
        return;
    if (!backgroundMusicSource->Clip())
        InitializeBackgroundMusic();
    Engine::AudioSource* music = backgroundMusicSource.Get();
    if (!music || !music->Clip()) {
        Engine::LogWarning("背景音乐加载失败");
        return;
    }
    if (viewConfig->backgroundMusicFadeInTime > 0) {
        StopRoutine(musicFade);
        musicFade = StartRoutine(FadeInBackgroundMusic());
    } else {
        music->SetVolume(viewConfig->backgroundMusicVolume);
        music->Play();
    }
}

Routine StoryCollectionSelectController::FadeInBackgroundMusic() {
    const Handle<Engine::AudioSource> music = backgroundMusicSource;
    if (!music || !viewConfig)
        co_return;
    const float target = viewConfig->backgroundMusicVolume;
    const float fadeTime = viewConfig->backgroundMusicFadeInTime;
    music->SetVolume(0);
    music->Play();
    co_await BackdropMusic::RaiseVolume(music, target, fadeTime);
}

Routine StoryCollectionSelectController::FadeOutBackgroundMusic(bool fadeCompletely) {
    const Handle<Engine::AudioSource> music = backgroundMusicSource;
    if (!music)
        co_return;
    const float start = music->Volume();
    const float fadeTime = viewConfig ? viewConfig->backgroundMusicFadeOutTime : 1.0f;
    float elapsed = 0;
    while (music && elapsed < fadeTime) {
        elapsed += Engine::Time().deltaTime;
        music->SetVolume(start * (1 - std::clamp(elapsed / fadeTime, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    if (!music)
        co_return;
    if (fadeCompletely)
        music->Stop();
    else
        music->SetVolume(0);
}

}  // namespace Reelplot
