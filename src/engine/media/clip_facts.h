#pragma once

#include "engine/media/frame_times.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;

namespace Reelplot::Engine {

/// What a video clip is, as far as playing it needs: read once when it is prepared.
struct ClipFacts {
    int videoTrack = -1;
    int audioTrack = -1;
    /// Seconds per unit of each track's timestamps.
    double videoTick = 0;
    double audioTick = 0;
    /// The picture's size as shown, after the rotation.
    int width = 0;
    int height = 0;
    /// Clockwise quarter turns that make the decoded picture upright: 0, 90, 180 or 270.
    int rotation = 0;
    float frameRate = 0;
    /// The source's time (seconds) that is time 0 of the clip.
    double start = 0;
    /// Until the later of the picture's and the sound's end.
    double length = 0;
    FrameTimes frames;
    /// Key pictures found by a scan, in presentation order: when each shows (source seconds) and the decode stamp to
    /// seek to it by, which finds it in formats that seek by scanning as well as in those with an index.
    struct Key {
        double time;
        std::int64_t stamp;
    };
    std::vector<Key> keys;
};

/// Picks the tracks and reads the facts. With `scan` the whole file is read through once for exact frame times and
/// length (and left at its end); otherwise the headers are trusted. Empty `error` on success.
ClipFacts ReadClipFacts(AVFormatContext* format, bool scan, std::string& error);

/// Moves the demuxer to the key picture at or before `time` (clip seconds).
bool SeekClip(AVFormatContext* format, const ClipFacts& facts, double time);

}  // namespace Reelplot::Engine
