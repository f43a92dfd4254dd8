#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace Reelplot::Engine {

/// Turns decoded audio of any layout, rate and sample format into the mix format. Follows a change of format
/// between frames by starting over.
class SampleConverter {
public:
    SampleConverter() = default;
    SampleConverter(const SampleConverter&) = delete;
    SampleConverter& operator=(const SampleConverter&) = delete;
    ~SampleConverter();

    /// Appends the converted samples of `frame` (interleaved stereo) to `out`; false when the frame's format cannot
    /// be converted.
    bool Convert(const AVFrame& frame, std::vector<float>& out);
    /// Appends what the resampler still holds back.
    void Drain(std::vector<float>& out);
    /// Forgets what is held back, as after a seek.
    void Reset();

private:
    bool Configure(const AVFrame& frame);
    void Receive(const AVFrame* frame, std::vector<float>& out);

    SwrContext* resampler = nullptr;
    int inputFormat = -1;
    int inputRate = 0;
    std::uint64_t inputLayoutKey = 0;
};

}  // namespace Reelplot::Engine
