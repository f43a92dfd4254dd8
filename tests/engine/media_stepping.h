#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/video_stream.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Reelplot::Testing {

inline constexpr float frameSeconds = 1.0f / 60;

/// A stepped run, ended after each test, with a folder for clips.
class SteppedMedia : public ::testing::Test {
protected:
    EngineRun run;
    TempFolder folder;
};

/// What a stream said while it was stepped, and what it showed.
struct StreamLog {
    std::vector<VideoNotice> notices;
    /// The frame of each new picture.
    std::vector<std::int64_t> shown;
    /// Whether the stream was playing when each notice was read.
    std::vector<bool> playingAtNotice;

    int Count(VideoNoticeKind kind) const {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                              [&](const VideoNotice& notice) { return notice.kind == kind; }));
    }
    void Read(VideoStream& stream) {
        for (const VideoNotice& notice : stream.Poll()) {
            notices.push_back(notice);
            playingAtNotice.push_back(stream.IsPlaying());
            if (notice.kind == VideoNoticeKind::FrameReady)
                shown.push_back(notice.frame);
        }
    }
};

/// One frame of the loop, as the game's runs it: the mixer, then the stream, then its notices.
inline void Step(VideoStream& stream, StreamLog& log) {
    Mixer().Advance(frameSeconds);
    stream.Advance(frameSeconds);
    log.Read(stream);
}

/// Steps until `done` holds or `limit` frames have passed; returns the frames stepped.
inline int StepUntil(VideoStream& stream, StreamLog& log, const std::function<bool()>& done, int limit = 600) {
    int frames = 0;
    while (frames < limit && !done()) {
        Step(stream, log);
        ++frames;
    }
    return frames;
}

/// Prepares and steps until the stream is prepared or has failed.
inline bool PrepareNow(VideoStream& stream, StreamLog& log) {
    stream.Prepare();
    StepUntil(
        stream, log, [&] { return stream.IsPrepared() || log.Count(VideoNoticeKind::Error) > 0; }, 240);
    return stream.IsPrepared();
}

/// The Y plane of the stream's picture, without the padding at the end of each row.
inline std::string PictureLuma(const VideoStream& stream) {
    const VideoPicture& picture = stream.Picture();
    std::string luma;
    for (int row = 0; row < picture.height; ++row)
        luma.append(reinterpret_cast<const char*>(picture.planes[0]) +
                        static_cast<std::ptrdiff_t>(row) * picture.pitches[0],
                    static_cast<size_t>(picture.width));
    return luma;
}

/// The mean difference of two planes of one size, or a large number when their sizes differ.
inline double MeanDifference(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) - static_cast<unsigned char>(b[i]));
    return sum / static_cast<double>(a.size());
}

}  // namespace Reelplot::Testing
