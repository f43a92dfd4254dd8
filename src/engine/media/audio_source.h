#pragma once

#include "engine/media/audio_clip.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_mixer_group.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Reelplot::Engine {

/// Plays audio clips from an object: one clip of its own, and any number of one-shots over it. Disabling it (or
/// deactivating its object) stops it all. Without a sound device, sounds still take their time and end.
class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    /// Another clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> value);
    float Volume() const { return volume; }
    /// 0 to 1; also scales the one-shots playing.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    /// Silent but still playing, so that time goes on.
    bool Mute() const { return mute; }
    void SetMute(bool value);
    /// Plays the clip each time the source is enabled.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    /// The group it sends its sound to; null for none.
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return outputGroup; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);

    /// Plays the clip from the start (or from a time set meanwhile); a paused source resumes instead. Does nothing
    /// while the source is disabled.
    void Play();
    /// Pauses the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// Stops the clip and the one-shots, back to the start.
    void Stop();
    /// Plays `shot` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

    /// The clip or a one-shot is sounding: false once paused or ended.
    bool IsPlaying() const;
    /// The clips sounding now: its own first, then the one-shots in the order they began.
    std::vector<std::shared_ptr<const AudioClip>> PlayingClips() const;
    /// Seconds into the clip. Set while stopped, it is where the next `Play` starts.
    float Time() const;
    void SetTime(float seconds);

    /// What reaches the mixer: the volume times the group's, 0 when muted.
    float EffectiveVolume() const;
    /// Brings the playing voices to the volume and pause that apply now (after a group or the listener changed).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1;
        std::shared_ptr<const AudioClip> clip;
    };

    bool Sounding(VoiceId voice) const;
    void PruneOneShots() const;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    std::shared_ptr<AudioMixerGroup> outputGroup;

    VoiceId voice;
    bool paused = false;
    float startAt = 0;
    mutable std::vector<OneShot> oneShots;
};

}  // namespace Reelplot::Engine
