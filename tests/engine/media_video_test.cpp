/*
 * Checks that the right picture is shown at the right time, across containers, codecs, seeks,
 * frame rates, shapes and sound lengths. The tests make a clip with known properties, prepare a
 * stream on it and compare the reported values and the luma plane with what that clip should give.
 * Several then hand the prepared stream to a shared helper that plays it out and checks the order
 * of pictures and the state at the end. Position and picture are checked apart, because a seek
 * changes the first at once and the second with the next step.
 */
#include "media_stepping.h"

#include <chrono>
#include <set>

namespace Reelplot::Testing {
namespace {

using MediaVideo = SteppedMedia;

/// Plays a prepared stream to its natural end and checks what every clip must do on the way.
void PlayToTheEnd(VideoStream& stream, StreamLog& log, float length) {
    // Preparing has already shown a picture, so the entries before this point are left out of the
    // order checked below. The log must not hold a loop point yet, or the stepping ends before its
    // first frame.
    const size_t shownBefore = log.shown.size();
    stream.Play();
    EXPECT_TRUE(stream.IsPlaying());
    // The limit is the clip's length plus two seconds: 180 steps for one second.
    const int frames = StepUntil(
        stream, log, [&] { return log.Count(VideoNoticeKind::LoopPointReached) > 0; },
        static_cast<int>(length * 60) + 120);
    EXPECT_NEAR(frames / 60.0f, length, 0.05f);
    ASSERT_EQ(log.Count(VideoNoticeKind::LoopPointReached), 1);
    // The stream has already stopped when the last notice is read, so code that reacts to the end
    // sees it as not playing.
    EXPECT_FALSE(log.playingAtNotice.back());
    EXPECT_FALSE(stream.IsPlaying());
    // A natural end leaves the stream on its last frame with the time at the full length, unlike a
    // stop, which goes back to zero.
    EXPECT_EQ(stream.Frame(), stream.FrameCount() - 1);
    EXPECT_NEAR(stream.Time(), stream.Length(), 1e-4f);
    // Each picture shows in turn: none is skipped or shown twice.
    std::vector<std::int64_t> order(log.shown.begin() + static_cast<long>(shownBefore), log.shown.end());
    std::vector<std::int64_t> expected;
    // Counting starts from the first picture seen: if frame 0 was shown while preparing, 1 to 29
    // is expected of a 30-frame clip. With no picture at all it starts from 0, so an empty order
    // fails instead of matching an empty list.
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
    // The clips differ in container and codecs but have the same content and size, so one set of
    // expectations serves them all. Time has to start at 0 even for the container whose own clock
    // does not.
    for (const Case& clip : cases) {
        SCOPED_TRACE(clip.name);
        const std::string path = MakeClip(
            folder,
            {.name = clip.name, .videoCodec = clip.video, .seconds = 1, .audioCodec = clip.audio, .extra = clip.extra});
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
        // A serial other than zero shows that a picture is in place once the stream is prepared,
        // before playing.
        EXPECT_NE(stream.Picture().serial, 0u);
        EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, 0, 160, 120)), 0.5);
        PlayToTheEnd(stream, log, stream.Length());
    }
}

TEST_F(MediaVideo, SeeksExactlyToAFrameOrATime) {
    // A key picture is forced every 24 frames, and turning off scene-cut detection keeps extra
    // ones from appearing. The 2 s clip has 60 frames, so 59 is the last.
    const std::string path =
        MakeClip(folder, {.name = "gop.mp4", .seconds = 2, .extra = {"-bf", "3", "-g", "24", "-sc_threshold", "0"}});
    VideoStream stream(path);
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log));
    // Key pictures are at 0, 24 and 48: each case lands on one, just after one, or just before one.
    for (const int frame : {37, 24, 47, 5, 59, 0}) {
        SCOPED_TRACE(frame);
        // Frame and time answer for the new position right away; the step after them brings the
        // picture. The targets go back and forth, so a seek cannot pass just by decoding onwards.
        stream.SeekToFrame(frame);
        EXPECT_EQ(stream.Frame(), frame);
        EXPECT_NEAR(stream.Time(), frame / 30.0f, 1e-5f);
        Step(stream, log);
        EXPECT_EQ(log.shown.back(), frame);
        EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, frame, 160, 120)), 0.01);
    }
    // A time within a frame shows that frame, and playing goes on from the time itself.
    stream.SeekToTime(1.01f);
    // 1.01 * 30 = 30.3, so frame 30 is the one on show.
    EXPECT_EQ(stream.Frame(), 30);
    stream.Play();
    // Thirty steps from 1.01 reach 1.51, and 1.51 * 30 = 45.3 gives frame 45.
    StepUntil(stream, log, [&] { return stream.Time() >= 1.5f; });
    EXPECT_EQ(stream.Frame(), 45);
    EXPECT_EQ(log.shown.back(), 45);
    EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, 45, 160, 120)), 0.01);
}

TEST_F(MediaVideo, FollowsAVariableFrameRate) {
    // Fifteen pictures at 30 per second, then fifteen at 10 per second.
    const std::string path =
        MakeClip(folder, {.name = "vfr.mkv",
                          .audioCodec = "",
                          .extra = {"-vf", "setpts='if(lt(N,15),N/30,0.5+(N-15)/10)/TB'", "-fps_mode", "vfr"}});
    // Frame 14 is at 14/30 s, frame 15 at 0.5 s and frame 29 at 0.5 + 14/10 = 1.9 s. Another 1/30
    // s for the last picture makes 1.933 s.
    VideoStream stream(path);
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log));
    EXPECT_EQ(stream.FrameCount(), 30);
    EXPECT_NEAR(stream.Length(), 1.933f, 1e-3f);  // the last picture lasts what the file says: 1/30 s
    // A frame holds until the next one's time: 0.55 lies between 0.5 and 0.6, so it is frame 15,
    // and 1.25 follows frame 22 at 1.2. The last time is past the end and gives the last frame.
    for (const auto& [time, frame] :
         std::vector<std::pair<float, int>>{{0.2f, 6}, {0.55f, 15}, {1.25f, 22}, {1.99f, 29}}) {
        stream.SeekToTime(time);
        EXPECT_EQ(stream.Frame(), frame) << time;
        Step(stream, log);
        EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, frame, 160, 120)), 0.01) << time;
    }
    // The last seek left the stream at its end, so it is taken back for the whole clip to play.
    stream.SeekToFrame(0);
    PlayToTheEnd(stream, log, 1.933f);
}

TEST_F(MediaVideo, ShowsPicturesUprightAndAtOddSizes) {
    // Width and height are those of the coded picture; the shown ones are after rotation. A
    // quarter turn swaps them, so 160 by 96 becomes 96 by 160.
    struct Case {
        const char* name;
        const char* codec;
        const char* pixels;
        int width;
        int height;
        std::vector<std::string> extra;
        int rotation;
        int shownWidth;
        int shownHeight;
    };
    const std::vector<Case> cases = {
        {"turned.mp4", "libx264", "yuv420p", 160, 96, {}, 90, 96, 160},
        {"upside.mp4", "libx264", "yuv420p", 160, 96, {}, 180, 160, 96},
        {"odd.webm", "libvpx-vp9", "yuv420p", 321, 241, {"-deadline", "realtime", "-cpu-used", "8"}, 0, 321, 241},
        // Full chroma is converted to 4:2:0; turned as well, the picture goes through both steps.
        {"full.mp4", "libx264", "yuv444p", 161, 99, {}, 0, 161, 99},
        {"fullturned.mp4", "libx264", "yuv444p", 161, 99, {}, 270, 99, 161},
    };
    for (const Case& clip : cases) {
        SCOPED_TRACE(clip.name);
        const std::string path = MakeClip(folder, {.name = clip.name,
                                                   .videoCodec = clip.codec,
                                                   .pixelFormat = clip.pixels,
                                                   .width = clip.width,
                                                   .height = clip.height,
                                                   .audioCodec = "",
                                                   .rotation = clip.rotation,
                                                   .extra = clip.extra});
        VideoStream stream(path);
        StreamLog log;
        ASSERT_TRUE(PrepareNow(stream, log));
        EXPECT_EQ(stream.Width(), clip.shownWidth);
        EXPECT_EQ(stream.Height(), clip.shownHeight);
        stream.SeekToFrame(10);
        Step(stream, log);
        const VideoPicture& picture = stream.Picture();
        // Stops the test on a wrong size, because the reads below use the picture's width and
        // height to index its planes.
        ASSERT_EQ(picture.width, clip.shownWidth);
        ASSERT_EQ(picture.height, clip.shownHeight);
        // A row may be padded, so the pitch is a lower bound and not the width itself. Chroma
        // halves are rounded up: a width of 321 needs 161 bytes.
        EXPECT_GE(picture.pitches[0], picture.width);
        EXPECT_GE(picture.pitches[1], (picture.width + 1) / 2);
        EXPECT_GE(picture.pitches[2], (picture.width + 1) / 2);
        EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, 10, clip.shownWidth, clip.shownHeight)),
                  0.01);
        // The last chroma row is there in full: touching it is caught by the address checker if it is not.
        const int chromaRows = (picture.height + 1) / 2;
        // Adding the bytes up and checking the sum makes the reads count. For a height of 241
        // there are 121 chroma rows, and row 120 is the one read.
        unsigned sum = 0;
        for (int plane = 1; plane < 3; ++plane)
            for (int x = 0; x < (picture.width + 1) / 2; ++x)
                sum += picture.planes[plane][static_cast<std::ptrdiff_t>(chromaRows - 1) * picture.pitches[plane] + x];
        EXPECT_GT(sum, 0u);
    }
}

TEST_F(MediaVideo, ClipsWithoutSoundOrWithSoundOfAnotherLengthEndAtTheLonger) {
    struct Case {
        const char* name;
        const char* audio;
        float audioSeconds;
        float length;
    };
    // The picture lasts one second in all three. Longer sound extends the clip to 1.6 s, and
    // shorter sound leaves it at 1.0 s.
    for (const Case& clip : {Case{"silent.mp4", "", -1, 1.0f}, Case{"longsound.mp4", "aac", 1.6f, 1.6f},
                             Case{"shortsound.webm", "libopus", 0.5f, 1.0f}}) {
        SCOPED_TRACE(clip.name);
        const std::string path =
            MakeClip(folder, {.name = clip.name,
                              .videoCodec = clip.audio == std::string("libopus") ? "libvpx" : "libx264",
                              .audioCodec = clip.audio,
                              .audioSeconds = clip.audioSeconds,
                              .extra = {"-deadline", "realtime"}});
        VideoStream stream(path);
        StreamLog log;
        ASSERT_TRUE(PrepareNow(stream, log));
        EXPECT_EQ(stream.HasAudio(), clip.audio != std::string());
        EXPECT_EQ(stream.FrameCount(), 30);
        EXPECT_NEAR(stream.Length(), clip.length, 0.03f);
        // With the longer sound the last picture stays up from about 1.0 s to 1.6 s without being
        // shown again. With the shorter one, time has to run on for half a second after the sound
        // has ended.
        PlayToTheEnd(stream, log, clip.length);
    }
}

}  // namespace
}  // namespace Reelplot::Testing
