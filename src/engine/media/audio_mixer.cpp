/*
 * Sums the playing voices and the attached feeds into the buffer that the output asks for through
 * `Render`. The control methods only change a voice's fields under the mutex, and the next
 * `Render` acts on them. A voice that is stopped or runs out is marked ended and stays in the list
 * until `Advance` removes it, so `Advance` has to be called regularly.
 */
#include "engine/media/audio_mixer.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_format.h"
#include "engine/media/audio_output.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

float Clamp01(float value) {
    // NaN is tested first because `std::clamp` would hand it back unchanged, and it would then
    // spread through the mix.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioMixer::AudioMixer(bool useDevice) {
    output =
        std::make_unique<AudioOutput>([this](std::span<float> out) { Render(out); }, useDevice && !Launch().stepped);
}

AudioMixer::~AudioMixer() {
    // The output's callback uses the voices, the feeds and the mutex, so it has to go before those
    // members do.
    output.reset();  // no mixing from here on
}

// Takes no lock: the caller must hold the mutex, and may use the pointer only while holding it,
// since adding or erasing voices can move them.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& candidate : voices)
        if (candidate.id == voice.value)
            return &candidate;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    const VoiceId id{nextVoice++};
    // An empty clip must not become a voice: looped, it would keep `MixVoice` rewinding without
    // ever filling a frame. The id is still returned; it matches no voice, so later calls with it
    // do nothing.
    if (!clip || clip->FrameCount() == 0)
        return id;
    std::lock_guard lock(mutex);
    voices.push_back({id.value, std::move(clip), 0, Clamp01(volume), loop});
    return id;
}

void AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    Play(std::move(clip), volume, false);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice))
        found->volume = Clamp01(volume);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice))
        found->loop = loop;
}

void AudioMixer::Pause(VoiceId voice) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice))
        found->paused = true;
}

void AudioMixer::Resume(VoiceId voice) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice))
        found->paused = false;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex);
    // Only marked, as the clip is to be released in `Advance`. From here on the voice counts as
    // neither playing nor paused.
    if (Voice* found = Find(voice))
        found->ended = true;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found && !found->ended && !found->paused;
}

bool AudioMixer::IsPaused(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found && !found->ended && found->paused;
}

float AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found && !found->ended ? static_cast<float>(static_cast<double>(found->frame) / mixRate) : 0.0f;
}

void AudioMixer::SetPosition(VoiceId voice, float seconds) {
    std::lock_guard lock(mutex);
    Voice* found = Find(voice);
    if (!found || found->ended)
        return;
    const double frame = std::isnan(seconds) ? 0.0 : std::max(0.0, static_cast<double>(seconds) * mixRate);
    // The cap at 9.0e18 keeps the cast within 64 bits, even for infinity. On a clip of 96,000
    // frames, 2.5 seconds ask for frame 120,000 and get 96,000, the end; there the next mix ends a
    // voice, or rewinds it if it loops.
    found->frame = std::min(static_cast<std::int64_t>(std::min(frame, 9.0e18)), found->clip->FrameCount());
}

void AudioMixer::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex);
    listenerVolume = Clamp01(volume);
}

float AudioMixer::ListenerVolume() const {
    std::lock_guard lock(mutex);
    return listenerVolume;
}

void AudioMixer::Attach(AudioFeed& feed) {
    std::lock_guard lock(mutex);
    // Added once only, or the feed would be mixed twice. Just the address is kept, so a feed must
    // be detached before it is destroyed.
    if (std::find(feeds.begin(), feeds.end(), &feed) == feeds.end())
        feeds.push_back(&feed);
}

void AudioMixer::Detach(AudioFeed& feed) {
    // Mixing holds this mutex too, so once `Detach` returns no `MixInto` on the feed is still
    // running.
    std::lock_guard lock(mutex);
    std::erase(feeds, &feed);
}

void AudioMixer::Advance(float seconds) {
    // Called before locking, because `Render` takes the same mutex and would deadlock if it ran
    // from here with the lock held.
    output->Advance(seconds);
    // Clips are let go of here, on the main thread and outside the lock, never by the sound thread.
    std::vector<std::shared_ptr<const AudioClip>> released;
    // Declared after `released` and so destroyed before it: the mutex is free again by the time
    // the clips go.
    std::lock_guard lock(mutex);
    for (Voice& voice : voices)
        if (voice.ended)
            released.push_back(std::move(voice.clip));
    std::erase_if(voices, [](const Voice& voice) { return voice.ended; });
}

bool AudioMixer::HasDevice() const {
    return output->HasDevice();
}

float AudioMixer::Latency() const {
    return output->Latency();
}

// Adds the voice to what `out` already holds, in runs that end at the clip's end or the buffer's.
// A looping clip of 300 frames at frame 200, with 512 wanted, gives runs of 100, 300 and 112 and
// stops at frame 112. The caller holds the mutex.
void AudioMixer::MixVoice(Voice& voice, std::span<float> out) {
    const std::span<const float> samples = voice.clip->Samples();
    const std::int64_t length = voice.clip->FrameCount();
    size_t written = 0;
    const size_t wanted = out.size() / mixChannels;
    while (written < wanted) {
        if (voice.frame >= length) {
            if (!voice.loop) {
                voice.ended = true;
                return;
            }
            voice.frame = 0;
        }
        const auto count = static_cast<size_t>(
            std::min<std::int64_t>(length - voice.frame, static_cast<std::int64_t>(wanted - written)));
        const float* from = samples.data() + voice.frame * mixChannels;
        float* to = out.data() + written * mixChannels;
        for (size_t i = 0; i < count * mixChannels; ++i)
            to[i] += from[i] * voice.volume;
        written += count;
        voice.frame += static_cast<std::int64_t>(count);
    }
    // A clip that ends exactly with the buffer is marked now, not one buffer later, so `IsPlaying`
    // turns false at once.
    if (voice.frame >= length && !voice.loop)
        voice.ended = true;
}

void AudioMixer::Render(std::span<float> out) {
    // Cleared first because voices and feeds only add to it.
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(mutex);
    for (Voice& voice : voices)
        if (!voice.ended && !voice.paused)
            MixVoice(voice, out);
    for (AudioFeed* feed : feeds)
        feed->MixInto(out);
    // Volume and clamp apply to the finished sum, not to each voice. Two samples of 0.8 make 1.6,
    // which a listener volume of 0.5 brings to 0.8 undistorted; at full volume it is cut to 1.
    for (float& sample : out)
        sample = std::clamp(sample * listenerVolume, -1.0f, 1.0f);
}

AudioMixer& Mixer() {
    return RunState<AudioMixer>();
}

}  // namespace Reelplot::Engine
