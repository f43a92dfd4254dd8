#pragma once

#include "engine/base/names.h"

#include <vector>

struct AVFilterGraph;
struct AVFilterContext;
struct AVFrame;

namespace Reelplot::Engine {

/// Plays mix-format sound faster or slower without changing its pitch.
class TempoFilter {
public:
    TempoFilter() = default;
    TempoFilter(const TempoFilter&) = delete;
    TempoFilter& operator=(const TempoFilter&) = delete;
    ~TempoFilter();

    float Speed() const { return speed; }
    /// Changes the speed for what comes next; false when the filter cannot be set up.
    bool SetSpeed(float speed);
    /// Adds interleaved stereo samples and appends what comes out to `out`.
    bool Process(const float* samples, int frames, std::vector<float>& out);
    /// Forgets what it holds back, as after a seek.
    void Reset();

private:
    bool Build();
    void Pull(std::vector<float>& out);

    float speed = 1;
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* tempo = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* frame = nullptr;
    long long fed = 0;
};

}  // namespace Reelplot::Engine
