#pragma once

#include "engine/media/sample_converter.h"
#include "engine/media/tempo_filter.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct AVFrame;

namespace Reelplot::Engine {

class StreamAudioFeed;

/// Lays a video's decoded sound onto the clip's timeline and hands it to the feed: in the mix format, at the speed
/// asked for, with silence where the sound has a gap, and cut where it overlaps or runs past the end of its pass.
/// Lives on the sound decoder's thread.
class SoundPlacer {
public:
    SoundPlacer(StreamAudioFeed& feed, const std::atomic<float>& speed, double length)
        : feed(feed), speed(speed), length(length) {}

    /// Starts over after a seek: sound of seek `serial` is wanted from `time` on.
    void Restart(int serial, double time);
    int Serial() const { return serial; }
    /// Places a decoded frame that starts at `time` (on the timeline of passes) in pass `pass`.
    void Place(AVFrame& frame, double time, int pass);
    /// Fills the rest of pass `pass` with silence, so that the next pass starts in step.
    void FillPass(int pass);

private:
    void Emit(const float* samples, std::int64_t frames);
    void PadTo(double time);

    StreamAudioFeed& feed;
    const std::atomic<float>& speed;
    const double length;
    SampleConverter converter;
    TempoFilter tempo;
    std::vector<float> converted;
    std::vector<float> silence;
    std::vector<float> stretched;
    int serial = 0;
    // Where the next decoded sample belongs, and where the next sample handed to the feed plays; they differ by what
    // the tempo filter holds back.
    double expected = 0;
    double outputTime = 0;
};

}  // namespace Reelplot::Engine
