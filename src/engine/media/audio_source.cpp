/*
 * Drives mixer voices for one clip and a list of one-shots, holding only their ids and the
 * settings to apply to them. Changes of volume, mute, group or pause are stored first and then
 * pushed to the live voices by `Refresh`. The source's own pause is kept in `paused`, apart from
 * the listener's, and a voice runs only when neither holds. `startAt` keeps a position set while
 * no voice can take it, until `Play` uses it.
 */
#include "engine/media/audio_source.h"

#include "engine/base/run_state.h"
#include "engine/media/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Reelplot::Engine {
namespace {

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip)
        return;
    // An id of 0 means no voice was started. The old voice is stopped before the clip changes, so
    // `voice` never refers to a clip other than `clip`.
    if (voice.value != 0) {
        Mixer().Stop(voice);
        voice = {};
    }
    paused = false;
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    Refresh();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (voice.value != 0)
        Mixer().SetLoop(voice, loop);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    Refresh();
}

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    outputGroup = std::move(group);
    Refresh();
}

float AudioSource::EffectiveVolume() const {
    if (mute)
        return 0;
    return volume * (outputGroup ? outputGroup->Volume() : 1.0f);
}

// Volume and pause are worked out afresh from the stored state, so calling this repeatedly does no
// harm. Without a mixer there is nothing to update, and `Play` passes the current volume itself.
void AudioSource::Refresh() {
    AudioMixer* mixer = ExistingRunState<AudioMixer>();
    if (!mixer)
        return;
    const bool hold = paused || AudioListener::Paused();
    const auto apply = [&](VoiceId id, float scale) {
        mixer->SetVolume(id, EffectiveVolume() * scale);
        if (hold)
            mixer->Pause(id);
        else
            mixer->Resume(id);
    };
    if (voice.value != 0)
        apply(voice, 1);
    for (const OneShot& shot : oneShots)
        apply(shot.voice, shot.scale);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled())
        return;
    AudioMixer& mixer = Mixer();
    // Resumes only while the mixer still holds the voice as paused. If it has ended, or none was
    // started, `Play` goes on to start afresh.
    if (paused && voice.value != 0 && mixer.IsPaused(voice)) {
        UnPause();
        return;
    }
    if (voice.value != 0)
        mixer.Stop(voice);
    voice = {};
    paused = false;
    // Taken and reset before the clip check, so a stored start serves one `Play` even if there is
    // no clip.
    const float from = std::exchange(startAt, 0.0f);
    if (!clip)
        return;
    voice = mixer.Play(clip, EffectiveVolume(), loop);
    if (from > 0)
        mixer.SetPosition(voice, from);
    // `paused` stays false here, so a later `Refresh` resumes the voice once the listener's pause
    // is over.
    if (AudioListener::Paused())
        mixer.Pause(voice);
}

void AudioSource::Pause() {
    paused = true;
    Refresh();
}

void AudioSource::UnPause() {
    if (!paused)
        return;
    paused = false;
    Refresh();
}

void AudioSource::Stop() {
    paused = false;
    // Also forgets a time set earlier: the next `Play` begins at 0 unless `SetTime` is called
    // after this.
    startAt = 0;
    AudioMixer* mixer = ExistingRunState<AudioMixer>();
    if (!mixer) {
        voice = {};
        oneShots.clear();
        return;
    }
    if (voice.value != 0)
        mixer->Stop(voice);
    voice = {};
    for (const OneShot& shot : oneShots)
        mixer->Stop(shot.voice);
    oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot || !IsActiveAndEnabled())
        return;
    PruneOneShots();
    // There is no upper limit: volume 0.5 with a scale of 3 gives the mixer 1.5. The scale is kept
    // with the shot so that `Refresh` can apply it again to a new source volume.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    AudioMixer& mixer = Mixer();
    const VoiceId id = mixer.Play(shot, EffectiveVolume() * scale, false);
    if (AudioListener::Paused())
        mixer.Pause(id);
    oneShots.push_back({id, scale, std::move(shot)});
}

bool AudioSource::Sounding(VoiceId id) const {
    const AudioMixer* mixer = ExistingRunState<AudioMixer>();
    if (!mixer || id.value == 0)
        return false;
    // Under the listener's pause a source still counts as playing; only its own pause ends that.
    return mixer->IsPlaying(id) || (!paused && AudioListener::Paused() && mixer->IsPaused(id));
}

// Drops shots that have ended and keeps paused ones, which can still resume. It runs from const
// queries, which is why `oneShots` is mutable.
void AudioSource::PruneOneShots() const {
    const AudioMixer* mixer = ExistingRunState<AudioMixer>();
    std::erase_if(oneShots, [&](const OneShot& shot) {
        return !mixer || (!mixer->IsPlaying(shot.voice) && !mixer->IsPaused(shot.voice));
    });
}

bool AudioSource::IsPlaying() const {
    PruneOneShots();
    return Sounding(voice) ||
           std::any_of(oneShots.begin(), oneShots.end(), [this](const OneShot& shot) { return Sounding(shot.voice); });
}

std::vector<std::shared_ptr<const AudioClip>> AudioSource::PlayingClips() const {
    PruneOneShots();
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (Sounding(voice))
        clips.push_back(clip);
    for (const OneShot& shot : oneShots)
        if (Sounding(shot.voice))
            clips.push_back(shot.clip);
    return clips;
}

float AudioSource::Time() const {
    const AudioMixer* mixer = ExistingRunState<AudioMixer>();
    // A live voice, paused or not, knows its own position; once it has ended, the stored start is
    // the answer.
    if (mixer && voice.value != 0 && (mixer->IsPlaying(voice) || mixer->IsPaused(voice)))
        return mixer->Position(voice);
    return startAt;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds);
    AudioMixer* mixer = ExistingRunState<AudioMixer>();
    // The same test as in `Time`, so a value set is read back from the place it was written to.
    if (mixer && voice.value != 0 && (mixer->IsPlaying(voice) || mixer->IsPaused(voice)))
        mixer->SetPosition(voice, seconds);
    else
        startAt = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Reelplot::Engine
