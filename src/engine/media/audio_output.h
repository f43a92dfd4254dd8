#pragma once

#include "engine/base/names.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Reelplot::Engine {

/// Where mixed sound goes: the sound device, or, when there is none or the run is stepped, a sink that takes samples
/// as time passes, so that sounds still take their time and end.
class AudioOutput {
public:
    /// Fills its argument with the next interleaved stereo samples at the mix rate. Called on the device's thread,
    /// or inside `Advance`.
    using Source = std::function<void(std::span<float> samples)>;

    /// Opens the default device unless `useDevice` is false or no device opens.
    AudioOutput(Source source, bool useDevice);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    bool HasDevice() const { return device != 0; }
    /// Without a device, takes the samples that `seconds` of time hold; with one, the device takes them itself.
    void Advance(float seconds);
    /// About how long a sample takes from being taken to being heard.
    float Latency() const { return latency; }

private:
    static void Fill(void* self, unsigned char* stream, int length);

    Source source;
    unsigned device = 0;
    float latency = 0;
    double owedFrames = 0;
    std::vector<float> sinkBuffer;
};

}  // namespace Reelplot::Engine
