#include "media_stepping.h"

#include <chrono>
#include <set>

namespace Reelplot::Testing {
namespace {

using MediaVideo = SteppedMedia;

/// Plays a prepared stream to its natural end and checks what every clip must do on the way.
void PlayToTheEnd(VideoStream& stream, StreamLog& log, float length) {
    const size_t shownBefore = log.shown.size();
    stream.Play();
    EXPECT_TRUE(stream.IsPlaying());
    const int frames = StepUntil(stream, log, [&] { return log.Count(VideoNoticeKind::LoopPointReached) > 0; },
                                 static_cast<int>(length * 60) + 120);
    EXPECT_NEAR(frames / 60.0f, length, 0.05f);
    ASSERT_EQ(log.Count(VideoNoticeKind::LoopPointReached), 1);
    EXPECT_FALSE(log.playingAtNotice.back());
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(stream.Frame(), stream.FrameCount() - 1);
    EXPECT_NEAR(stream.Time(), stream.Length(), 1e-4f);
    // Each picture shows in turn: none is skipped or shown twice.
    std::vector<std::int64_t> order(log.shown.begin() + static_cast<long>(shownBefore), log.shown.end());
    std::vector<std::int64_t> expected;
    for (std::int64_t frame = order.empty() ? 0 : order.front(); frame < stream.FrameCount(); ++frame)
        expected.push_back(frame);
    EXPECT_EQ(order, expected);
}

TEST_F(MediaVideo, PlaysCommonContainersAndCodecsThrough) {
    struct Case {
        const char* name;
        const char* video;
        const char* audio;
        std::vector<std::string> extra;
    };
    const std::vector<Case> cases = {
        {"h264.mp4", "libx264", "aac", {}},
        {"h264.mov", "libx264", "aac", {}},
        {"vp9.webm", "libvpx-vp9", "libopus", {"-deadline", "realtime", "-cpu-used", "8"}},
        {"vp8.webm", "libvpx", "libvorbis", {"-deadline", "realtime", "-cpu-used", "8"}},
        {"bframes.mp4", "libx264", "aac", {"-bf", "3", "-g", "12"}},
        // MPEG-TS starts its clock at 1.4 s.
        {"late.ts", "libx264", "mp2", {"-bf", "2"}},
    };
    for (const Case& clip : cases) {
        SCOPED_TRACE(clip.name);
        const std::string path = MakeClip(folder, {.name = clip.name, .videoCodec = clip.video, .seconds = 1,
                                                   .audioCodec = clip.audio, .extra = clip.extra});
        VideoStream stream(path);
        StreamLog log;
        ASSERT_TRUE(PrepareNow(stream, log)) << (log.notices.empty() ? "" : log.notices.back().error);
        EXPECT_EQ(log.Count(VideoNoticeKind::Prepared), 1);
        EXPECT_EQ(stream.FrameCount(), 30);
        EXPECT_NEAR(stream.Length(), 1.0f, 0.07f);
        EXPECT_NEAR(stream.FrameRate(), 30.0f, 0.01f);
        EXPECT_EQ(stream.Width(), 160);
        EXPECT_EQ(stream.Height(), 120);
        EXPECT_TRUE(stream.HasAudio());
        EXPECT_EQ(stream.Time(), 0.0f);
        EXPECT_EQ(stream.Picture().width, 160);
        EXPECT_NE(stream.Picture().serial, 0u);
        EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, 0, 160, 120)), 0.5);
        PlayToTheEnd(stream, log, stream.Length());
    }
}

}  // namespace
}  // namespace Reelplot::Testing
