#include "engine/media/sound_placer.h"

#include "engine/media/audio_format.h"
#include "engine/media/stream_audio_feed.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

// Sound that starts this close to where the last ended continues it; a wider gap is filled with silence, and an
// overlap is cut.
constexpr double soundJoin = 0.005;

}  // namespace

void SoundPlacer::Restart(int newSerial, double time) {
    converter.Reset();
    tempo.Reset();
    serial = newSerial;
    expected = time;
    outputTime = time;
}

void SoundPlacer::Emit(const float* samples, std::int64_t frames) {
    expected += static_cast<double>(frames) / mixRate;
    const float wanted = speed.load(std::memory_order_relaxed);
    if (wanted == 1.0f) {
        if (tempo.Speed() != 1.0f) {
            // What the filter held back is dropped; the sound goes on from where it was decoded.
            tempo.Reset();
            tempo.SetSpeed(1.0f);
            outputTime = expected - static_cast<double>(frames) / mixRate;
        }
        feed.Push(serial, outputTime, 1.0 / mixRate, samples, frames);
        outputTime += static_cast<double>(frames) / mixRate;
        return;
    }
    stretched.clear();
    if (!tempo.SetSpeed(wanted) || !tempo.Process(samples, static_cast<int>(frames), stretched))
        return;
    const auto count = static_cast<std::int64_t>(stretched.size() / mixChannels);
    const double step = static_cast<double>(wanted) / mixRate;
    feed.Push(serial, outputTime, step, stretched.data(), count);
    outputTime += static_cast<double>(count) * step;
}

void SoundPlacer::PadTo(double time) {
    const auto frames = static_cast<std::int64_t>(std::llround((time - expected) * mixRate));
    if (frames <= 0)
        return;
    silence.resize(static_cast<size_t>(std::min<std::int64_t>(frames, mixRate)) * mixChannels, 0.0f);
    for (std::int64_t left = frames; left > 0;) {
        const std::int64_t chunk = std::min<std::int64_t>(left, mixRate);
        Emit(silence.data(), chunk);
        left -= chunk;
    }
}

void SoundPlacer::Place(AVFrame& frame, double time, int pass) {
    converted.clear();
    const bool convertible = converter.Convert(frame, converted);
    if (!convertible)
        return;
    if (std::isnan(time))
        time = expected;
    auto frames = static_cast<std::int64_t>(converted.size() / mixChannels);
    const float* samples = converted.data();
    if (time > expected + soundJoin) {
        PadTo(time);
    } else if (time < expected - soundJoin) {
        const auto cut = std::min(frames, static_cast<std::int64_t>(std::llround((expected - time) * mixRate)));
        samples += cut * mixChannels;
        frames -= cut;
    }
    // What a codec pads its last frame with would shift every later pass of a loop.
    const double passEnd = (pass + 1) * length;
    frames = std::min(frames, static_cast<std::int64_t>(std::llround((passEnd - expected) * mixRate)));
    if (frames > 0)
        Emit(samples, frames);
}

void SoundPlacer::FillPass(int pass) {
    PadTo((pass + 1) * length);
}

}  // namespace Reelplot::Engine
