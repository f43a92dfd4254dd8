#pragma once

#include "engine/media/audio_clip.h"
#include "engine/media/audio_feed.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Reelplot::Engine {

class AudioOutput;

/// Names one playing of a clip. Stays valid, reading as not playing, after the voice has ended.
struct VoiceId {
    std::uint64_t value = 0;
    bool operator==(const VoiceId&) const = default;
};

/// Mixes voices (clips held in memory) and feeds (sound decoded while it plays) into the one output. The API is for
/// the main thread; mixing happens on the device's thread, or in `Advance` when there is no device.
class AudioMixer {
public:
    /// Opens the sound device unless the run is stepped or `useDevice` is false.
    explicit AudioMixer(bool useDevice = true);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    /// Starts a voice at the clip's beginning; a null clip gives a voice that has already ended.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false);
    /// A voice that nobody stops: it plays once to its end.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);

    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    /// True while it sounds: false once paused, stopped or at its end.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    /// Seconds into the clip; 0 for a voice that has ended.
    float Position(VoiceId voice) const;
    void SetPosition(VoiceId voice, float seconds);

    /// The listener's volume (0..1), applied to everything on output.
    void SetListenerVolume(float volume);
    float ListenerVolume() const;

    /// Mixes a feed in from now until it is detached. Detaching waits for a mix in progress to end.
    void Attach(AudioFeed& feed);
    void Detach(AudioFeed& feed);

    /// The frame loop's step: without a device (or in a stepped run) this is what lets sound take its time. It also
    /// lets go of the clips of ended voices, so that the sound thread never frees memory.
    void Advance(float seconds);
    bool HasDevice() const;
    /// About how long a sample takes from being mixed to being heard.
    float Latency() const;

    /// Mixes the next samples into `out` (interleaved stereo, overwritten). The output calls it; a test of a run
    /// without a device may call it in place of `Advance` to hear what would have been played.
    void Render(std::span<float> out);

private:
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        std::int64_t frame = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& voice, std::span<float> out);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<AudioFeed*> feeds;
    float listenerVolume = 1;
    std::uint64_t nextVoice = 1;
    std::unique_ptr<AudioOutput> output;
};

/// The run's mixer, with the run's sound device.
AudioMixer& Mixer();

}  // namespace Reelplot::Engine
