/*
 * Plays through voices of the shared mixer: one main voice for `clip` and a separate voice for
 * each one-shot, kept in a list. Stopping, pausing and resuming act on both, and disabling the
 * component stops everything.
 */
#include "ui/common/sound_source.h"

#include <algorithm>

namespace Reelplot {

void SoundSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    // Reaches the main voice only; a one-shot keeps the volume it began with.
    Mixer().SetVolume(voice, volume);
}

void SoundSource::Play() {
    Mixer().Stop(voice);
    voice = clip ? Mixer().Play(clip, volume, loop) : VoiceId{};
    // Remembered apart from `clip`, which callers may change while the old sound still plays.
    voiceClip = clip;
}

void SoundSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot)
        return;
    // Ended one-shots are cleared out here, so the list does not grow with every sound.
    DropEndedOneShots();
    // A volume of 0.5 and a scale of 0.4 play at 0.2; a negative scale counts as 0.
    const VoiceId shot = Mixer().Play(oneShot, volume * std::max(volumeScale, 0.0f));
    oneShots.emplace_back(shot, std::move(oneShot));
}

void SoundSource::Stop() {
    Mixer().Stop(voice);
    for (const auto& [shot, shotClip] : oneShots)
        Mixer().Stop(shot);
    oneShots.clear();
}

void SoundSource::Pause() {
    Mixer().Pause(voice);
    for (const auto& [shot, shotClip] : oneShots)
        Mixer().Pause(shot);
}

void SoundSource::UnPause() {
    Mixer().Resume(voice);
    for (const auto& [shot, shotClip] : oneShots)
        Mixer().Resume(shot);
}

bool SoundSource::IsPlaying() const {
    return Mixer().IsPlaying(voice) ||
           std::ranges::any_of(oneShots, [](const auto& shot) { return Mixer().IsPlaying(shot.first); });
}

std::vector<AudioClipRef> SoundSource::PlayingClips() const {
    std::vector<AudioClipRef> clips;
    if (Mixer().IsPlaying(voice))
        clips.push_back(voiceClip);
    for (const auto& [shot, shotClip] : oneShots)
        if (Mixer().IsPlaying(shot))
            clips.push_back(shotClip);
    return clips;
}

float SoundSource::Time() const {
    return Mixer().Position(voice);
}

void SoundSource::OnDisable() {
    Stop();
}

void SoundSource::DropEndedOneShots() {
    std::erase_if(oneShots, [](const auto& shot) {
        // A paused one-shot has not ended; dropping it would put it beyond the reach of `UnPause`
        // and `Stop`.
        return !Mixer().IsPlaying(shot.first) && !Mixer().IsPaused(shot.first);
    });
}

}  // namespace Reelplot
