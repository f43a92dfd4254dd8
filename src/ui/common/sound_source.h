#pragma once

#include "engine/media/audio_mixer.h"
#include "engine/scene/component.h"
#include "loading/asset.h"

#include <utility>
#include <vector>

namespace Reelplot {

/// A place that plays sounds: one clip at a time, looping or not, at its volume, and one-shot sounds on top that
/// only `Stop` ends. What it plays is scaled by the listener's volume, as every sound of the game is.
class SoundSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;

    float Volume() const { return volume; }
    /// Clamped to 0..1; reaches the clip that plays now.
    void SetVolume(float value);

    /// Plays `clip` from its start, replacing what it played.
    void Play();
    /// Plays a clip once beside whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    /// The clips that sound now, its own first, then the one-shots in the order they began.
    std::vector<AudioClipRef> PlayingClips() const;
    /// Seconds into `clip`; 0 when it does not play.
    float Time() const;

    void OnDisable() override;

private:
    void DropEndedOneShots();

    float volume = 1;
    VoiceId voice;
    AudioClipRef voiceClip;
    /// Each one-shot with its clip.
    std::vector<std::pair<VoiceId, AudioClipRef>> oneShots;
};

}  // namespace Reelplot
