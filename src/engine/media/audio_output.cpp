/*
 * Pulls mixed samples from one `source` callback, paced by one of two clocks. With an open device,
 * SDL calls `Fill` on its own thread; otherwise `Advance` turns elapsed seconds into frames and
 * drops the samples it pulls. A `device` of 0 selects the second way.
 */
#include "engine/media/audio_output.h"

#include "engine/base/log.h"
#include "engine/media/audio_format.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

constexpr int deviceBufferFrames = 1024;
constexpr int sinkChunkFrames = 1024;

}  // namespace

AudioOutput::AudioOutput(Source source, bool useDevice) : source(std::move(source)) {
    sinkBuffer.resize(static_cast<size_t>(sinkChunkFrames) * mixChannels);
    if (!useDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo("no sound: {}", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = mixChannels;
    wanted.samples = deviceBufferFrames;
    wanted.callback = Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device takes, so the mixer keeps one format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        LogInfo("no sound device: {}", SDL_GetError());
        // Gives the subsystem back here, since the destructor does so only when a device opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    latency = static_cast<float>(obtained.samples) / static_cast<float>(mixRate);
    // SDL opens a device paused, so the callback first runs after this, when the members are set.
    SDL_PauseAudioDevice(device, 0);
}

AudioOutput::~AudioOutput() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::Fill(void* self, unsigned char* stream, int length) {
    auto& output = *static_cast<AudioOutput*>(self);
    // `length` counts bytes: 8192 bytes are 2048 floats, or 1024 stereo frames.
    output.source({reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float)});
}

void AudioOutput::Advance(float seconds) {
    if (device != 0 || !(seconds > 0))
        return;
    owedFrames += static_cast<double>(seconds) * mixRate;
    // The part of a frame left over waits for the next call. The 1e-6 lets 799.9999999 count as
    // 800, which could leave a tiny negative rest, hence the `max` below.
    auto frames = static_cast<long long>(std::floor(owedFrames + 1e-6));
    owedFrames = std::max(0.0, owedFrames - static_cast<double>(frames));
    while (frames > 0) {
        const auto chunk = std::min<long long>(frames, sinkChunkFrames);
        source({sinkBuffer.data(), static_cast<size_t>(chunk) * mixChannels});
        frames -= chunk;
    }
}

}  // namespace Reelplot::Engine
