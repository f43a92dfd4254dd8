/*
 * Runs the game's music on one looping source and its effects on a pool of sources, all added to
 * the manager's own object in `Awake`, which then loads the stored volumes and applies them. A
 * later change updates the sources or the listener and is saved at once. Switching the sound off
 * silences the listener while the music runs on, and new effects are refused. Clips asked for by
 * path pass through a cache. Music with a fade is handed to a routine that works frame by frame on
 * the same source.
 */
#include "ui/common/sound_manager.h"

#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>

namespace Reelplot {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// The volume `elapsed` seconds into a linear fade from `from` to `to` over `duration`.
float FadeVolume(float from, float to, float elapsed, float duration) {
    // The cap matters on the last frame, which mostly overshoots: 0.52 s into 0.5 s counts as 1
    // and lands on `to`. From 0.8 to 0, 0.25 s into 0.5 s gives 0.4. `duration` must be above 0,
    // which the callers ensure by fading only for a positive time.
    return from + (to - from) * std::min(1.0f, elapsed / duration);
}

/// A source that sounds only when told to, also when its object comes back into the scene.
AudioSource& AddQuietSource(GameObject& host) {
    AudioSource& source = host.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    return source;
}

}  // namespace

SoundManager* SoundManager::Instance() {
    return SingleInstance<SoundManager>::FindOrCreate("SoundManager");
}

void SoundManager::Awake() {
    // When another manager holds the registration, this one destroys its whole object and leaves
    // before it adds a source or reads a setting.
    if (!SingleInstance<SoundManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    AudioSource& music = AddQuietSource(Object());
    music.SetLoop(true);
    bgmPlayer = &music;
    // The pool is sized once, here; a later change of `maxSfxPlayers` adds no source.
    for (int index = 0; index < maxSfxPlayers; ++index)
        sfxPlayers.emplace_back(&AddQuietSource(Object()));
    // Comes after the sources are made, because applying the settings writes the volumes into
    // them.
    LoadVolumeSettings();
    ApplyVolumeSettings();
}

void SoundManager::OnDestroy() {
    SingleInstance<SoundManager>::Unregister(*this);
}

// A key that is absent leaves the field at its default, so a first run starts with full volumes
// and the sound on.
void SoundManager::LoadVolumeSettings() {
    if (StorageManager::HasKey(masterVolumeKey))
        masterVolume = StorageManager::GetFloat(masterVolumeKey);
    if (StorageManager::HasKey(bgmVolumeKey))
        bgmVolume = StorageManager::GetFloat(bgmVolumeKey);
    if (StorageManager::HasKey(sfxVolumeKey))
        sfxVolume = StorageManager::GetFloat(sfxVolumeKey);
    // The switch is stored as a number: 1 is on, and any other value reads as off.
    if (StorageManager::HasKey(volumeEnabledKey))
        volumeEnabled = StorageManager::GetInt(volumeEnabledKey) == 1;
}

void SoundManager::ApplyVolumeSettings() const {
    // Only the listener is silenced, so `masterVolume` keeps its value and is back when the switch
    // is turned on again.
    Mixer().SetListenerVolume(volumeEnabled ? masterVolume : 0);
    if (AudioSource* music = bgmPlayer.Get())
        music->SetVolume(bgmVolume);
    for (const Handle<AudioSource>& player : sfxPlayers)
        if (player)
            player->SetVolume(sfxVolume);
}

void SoundManager::SaveVolumeSettings() const {
    StorageManager::SetFloat(masterVolumeKey, masterVolume);
    StorageManager::SetFloat(bgmVolumeKey, bgmVolume);
    StorageManager::SetFloat(sfxVolumeKey, sfxVolume);
    StorageManager::SetInt(volumeEnabledKey, volumeEnabled ? 1 : 0);
    StorageManager::Save();
}

void SoundManager::ToggleVolume() {
    ChangeVolumeEnabled(!volumeEnabled);
}

void SoundManager::SetVolumeEnabled(bool enabled) {
    // Setting the state it already has writes nothing to the store and raises no event.
    if (enabled != volumeEnabled)
        ChangeVolumeEnabled(enabled);
}

void SoundManager::ChangeVolumeEnabled(bool enabled) {
    volumeEnabled = enabled;
    ApplyVolumeSettings();
    SaveVolumeSettings();
    // Raised last, so that a listener finds the new state already applied and saved.
    OnVolumeEnabledChanged.Raise(enabled);
}

void SoundManager::SetMasterVolume(float volume) {
    // Out of range input is pulled to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    masterVolume = Clamp01(volume);
    ApplyVolumeSettings();
    SaveVolumeSettings();
}

void SoundManager::SetBGMVolume(float volume) {
    bgmVolume = Clamp01(volume);
    if (AudioSource* music = bgmPlayer.Get())
        music->SetVolume(bgmVolume);
    SaveVolumeSettings();
}

void SoundManager::SetSFXVolume(float volume) {
    sfxVolume = Clamp01(volume);
    for (const Handle<AudioSource>& player : sfxPlayers)
        if (player)
            player->SetVolume(sfxVolume);
    SaveVolumeSettings();
}

AudioSource* SoundManager::PlaySFX(const AudioClipRef& clip, float volume) {
    // With the sound off the effect is not begun at all, so switching it on a moment later does
    // not reveal the rest of it.
    if (!clip || !volumeEnabled)
        return nullptr;
    AudioSource* player = ChooseSfxPlayer();
    if (!player) {
        LogManager::LogWarning("【音频系统】没有可用的音效播放器，无法播放音效", LogTag::General);
        return nullptr;
    }
    // From its start even when the source was paused on this very clip.
    player->Stop();
    player->SetClip(clip);
    // Set on each play, since a pooled source still holds the volume of its last sound. A given
    // volume replaces the effects volume and is not multiplied by it: 0.5 plays at 0.5 even when
    // `sfxVolume` is 0.4. Zero counts as given.
    player->SetVolume(volume >= 0 ? volume : sfxVolume);
    player->Play();
    return player;
}

AudioSource* SoundManager::PlaySFX(const std::string& clipPath, float volume) {
    // The clip is loaded and cached even with the sound off; the switch is tested in the other
    // overload.
    const AudioClipRef clip = LoadClip(clipPath);
    return clip ? PlaySFX(clip, volume) : nullptr;
}

/// A free source, else the one whose sound has run longest.
AudioSource* SoundManager::ChooseSfxPlayer() const {
    AudioSource* longest = nullptr;
    for (const Handle<AudioSource>& handle : sfxPlayers) {
        AudioSource* player = handle.Get();
        if (!player)
            continue;
        if (!player->IsPlaying())
            return player;
        // With all sources busy at 0.4, 2.1 and 1.3 seconds, the second is taken and its sound cut
        // off. On a tie the earlier source in the pool wins.
        if (!longest || player->Time() > longest->Time())
            longest = player;
    }
    return longest;
}

/// Failures are not remembered: the next request tries again.
AudioClipRef SoundManager::LoadClip(const std::string& clipPath) {
    // The exact path is the key, and an entry stays as long as the manager does.
    if (const auto cached = cachedClips.find(clipPath); cached != cachedClips.end())
        return cached->second;
    AudioClipRef clip = BuiltInResources::LoadAudioClip(clipPath);
    if (!clip) {
        LogManager::LogError("【音频系统】无法加载音频资源：" + clipPath, LogTag::General);
        return nullptr;
    }
    cachedClips.emplace(clipPath, clip);
    return clip;
}

void SoundManager::PlayBGM(const AudioClipRef& clip, float fadeTime) {
    AudioSource* music = bgmPlayer.Get();
    if (!clip || !music)
        return;
    // A cross-fade needs something to fade from; with no music playing the new clip starts
    // directly at `bgmVolume`, whatever `fadeTime` says.
    if (fadeTime > 0 && music->IsPlaying()) {
        StartRoutine(CrossFadeBGM(clip, fadeTime));
        return;
    }
    music->Stop();
    music->SetClip(clip);
    music->SetVolume(bgmVolume);
    music->Play();
}

void SoundManager::PlayBGM(const std::string& clipPath, float fadeTime) {
    if (const AudioClipRef clip = LoadClip(clipPath))
        PlayBGM(clip, fadeTime);
}

void SoundManager::StopBGM(float fadeTime) {
    AudioSource* music = bgmPlayer.Get();
    if (!music || !music->IsPlaying())
        return;
    if (fadeTime > 0)
        StartRoutine(FadeOutBGM(fadeTime));
    else
        music->Stop();
}

// The clip is taken by value because the routine outlives the call that started it, and a
// reference could dangle by the second half.
Routine SoundManager::CrossFadeBGM(AudioClipRef clip, float fadeTime) {
    // Half the time goes to each direction: a `fadeTime` of 2 fades the old clip out for 1 second
    // and the new one in for 1 second.
    const float half = fadeTime / 2;
    const float start = bgmPlayer->Volume();
    for (float elapsed = 0; elapsed < half;) {
        elapsed += Time().deltaTime;
        // The source can be destroyed while the routine waits for a frame, so the handle is tested
        // again after each wait.
        if (!bgmPlayer)
            co_return;
        bgmPlayer->SetVolume(FadeVolume(start, 0, elapsed, half));
        co_await NextFrame();
    }
    if (!bgmPlayer)
        co_return;
    bgmPlayer->Stop();
    bgmPlayer->SetClip(clip);
    bgmPlayer->SetVolume(0);
    bgmPlayer->Play();
    for (float elapsed = 0; elapsed < half;) {
        elapsed += Time().deltaTime;
        if (!bgmPlayer)
            co_return;
        // `bgmVolume` is read anew in each frame, so a volume set during the fade-in becomes its
        // new goal.
        bgmPlayer->SetVolume(FadeVolume(0, bgmVolume, elapsed, half));
        co_await NextFrame();
    }
    if (bgmPlayer)
        bgmPlayer->SetVolume(bgmVolume);
}

Routine SoundManager::FadeOutBGM(float fadeTime) {
    // Starts from the volume heard now, not from `bgmVolume`, so that a source already turned down
    // does not jump up first.
    const float start = bgmPlayer->Volume();
    for (float elapsed = 0; elapsed < fadeTime;) {
        elapsed += Time().deltaTime;
        if (!bgmPlayer)
            co_return;
        bgmPlayer->SetVolume(FadeVolume(start, 0, elapsed, fadeTime));
        co_await NextFrame();
    }
    if (!bgmPlayer)
        co_return;
    // Stopped before the volume is restored, or the music would be heard at full volume again for
    // a moment. The restored volume leaves the source ready for its next clip.
    bgmPlayer->Stop();
    bgmPlayer->SetVolume(bgmVolume);
}

}  // namespace Reelplot
