/*
 * Keeps one volume for many sources and, when it changes, makes each source that uses the group
 * push its new level to the mixer.
 */
#include "engine/media/audio_mixer_group.h"

#include "engine/media/audio_source.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

float Clamp01(float value) {
    // `std::clamp` would pass NaN through.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, float volume) : name(std::move(name)), volume(Clamp01(volume)) {}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Make(std::string name, float volume) {
    return std::make_shared<AudioMixerGroup>(std::move(name), volume);
}

void AudioMixerGroup::SetVolume(float value) {
    value = Clamp01(value);
    if (value == volume)
        return;
    // Stored before the loop, because `Refresh` reads it back through `EffectiveVolume`.
    volume = value;
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true))
        if (source->OutputGroup().get() == this)
            source->Refresh();
}

}  // namespace Reelplot::Engine
