#pragma once

#include "engine/base/handle.h"
#include "engine/media/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <map>
#include <string>
#include <vector>

namespace Reelplot {

/// The game's sound effects and its volumes: a looping music source and a pool of effect sources, a master, a
/// music and an effects volume and the sound switch, kept in the store. The switch is the game's one: the volume
/// toggles on screens go through it.
class SoundManager : public Component {
public:
    float masterVolume = 1;
    float bgmVolume = 1;
    float sfxVolume = 1;
    std::string masterVolumeKey = "MasterVolume";
    std::string bgmVolumeKey = "BGMVolume";
    std::string sfxVolumeKey = "SFXVolume";
    std::string volumeEnabledKey = "VolumeEnabled";
    int maxSfxPlayers = 10;

    /// Raised with the new state whenever the switch changes.
    Event<bool> OnVolumeEnabledChanged;

    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static SoundManager* Instance();

    /// The source it plays on, or null: without a clip, with the sound off, or without a source. A negative volume
    /// means the effects volume.
    AudioSource* PlaySFX(const AudioClipRef& clip, float volume = -1);
    AudioSource* PlaySFX(const std::string& clipPath, float volume = -1);
    void PlayBGM(const AudioClipRef& clip, float fadeTime = 0);
    void PlayBGM(const std::string& clipPath, float fadeTime = 0);
    void StopBGM(float fadeTime = 0);

    void ToggleVolume();
    void SetVolumeEnabled(bool enabled);
    bool IsVolumeEnabled() const { return volumeEnabled; }
    void SetMasterVolume(float volume);
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    /// Writes the volumes and the switch, and saves the store.
    void SaveVolumeSettings() const;

    AudioSource* BgmPlayer() const { return bgmPlayer.Get(); }
    const std::vector<Handle<AudioSource>>& SfxPlayers() const { return sfxPlayers; }

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadVolumeSettings();
    void ApplyVolumeSettings() const;
    void ChangeVolumeEnabled(bool enabled);
    AudioSource* ChooseSfxPlayer() const;
    AudioClipRef LoadClip(const std::string& clipPath);
    Routine CrossFadeBGM(AudioClipRef clip, float fadeTime);
    Routine FadeOutBGM(float fadeTime);

    bool volumeEnabled = true;
    Handle<AudioSource> bgmPlayer;
    std::vector<Handle<AudioSource>> sfxPlayers;
    std::map<std::string, AudioClipRef> cachedClips;
};

}  // namespace Reelplot
