/*
 * Drives real clips through a video stream one loop frame at a time and checks what can be seen
 * from outside: notices, time, picture and mixed sound. A test makes a clip in the fixture's
 * folder, prepares or plays a stream on it, then steps until a notice or a step limit ends the
 * loop. In these hand-written loops the mixer runs before the stream and the notices are read
 * last, the same order as the shared step. The last test leaves stepped mode and passes measured
 * time instead, so its limits are looser.
 */
#include "engine/media/audio_format.h"
#include "media_stepping.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace Reelplot::Testing {
namespace {

using MediaVideoPlayback = SteppedMedia;

/// One frame of the loop that also keeps what the mixer would have played.
void StepHearing(VideoStream& stream, StreamLog& log, std::vector<float>& heard) {
    // Rendering takes the place of the mixer's advance here, so a loop uses this or the plain step
    // for a frame, not both. The old size is kept as an index because the resize may move the
    // buffer, and the pointer is taken after it. At a mix rate of 48000 in stereo, one step adds
    // 800 frames, or 1600 floats.
    const size_t start = heard.size();
    heard.resize(start + static_cast<size_t>(mixRate / 60) * mixChannels);
    Mixer().Render({heard.data() + start, heard.size() - start});
    stream.Advance(frameSeconds);
    log.Read(stream);
}

/// The longest run of samples that are all but silent.
size_t LongestSilence(const std::vector<float>& samples) {
    // The result counts sample frames, not floats, and looks at the first channel alone. A sample
    // at or above 1e-3 sets the run back to 0, so the zero crossings of a tone give short runs,
    // while a gap of 1 ms at 48000 gives 48.
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = 0; i < samples.size(); i += mixChannels) {
        run = std::abs(samples[i]) < 1e-3f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(MediaVideoPlayback, LoopsWithoutASeam) {
    for (const char* name : {"loop.mp4", "loop.webm"}) {
        SCOPED_TRACE(name);
        const bool webm = std::string(name).ends_with(".webm");
        const std::string path = MakeClip(folder, {.name = name,
                                                   .videoCodec = webm ? "libvpx-vp9" : "libx264",
                                                   .audioCodec = webm ? "libopus" : "aac",
                                                   .extra = {"-bf", "2", "-deadline", "realtime", "-cpu-used", "8"}});
        VideoStream stream(path);
        StreamLog log;
        ASSERT_TRUE(PrepareNow(stream, log));
        stream.SetLoop(true);
        stream.Play();
        std::vector<float> heard;
        std::vector<float> times;
        // Three passes of a one-second clip take about 180 steps; the bound of 300 ends the loop
        // if the loop notices stop coming.
        while (log.Count(VideoNoticeKind::LoopPointReached) < 3 && times.size() < 300) {
            StepHearing(stream, log, heard);
            times.push_back(stream.Time());
        }
        // The tolerance is three steps for all three passes together, so a delay at the seams adds
        // up and shows here.
        EXPECT_NEAR(static_cast<float>(times.size()) / 60.0f, 3 * stream.Length(), 0.05f);
        EXPECT_TRUE(stream.IsPlaying());
        // Every picture of every pass shows, in order.
        std::vector<std::int64_t> expected;
        for (int pass = 0; pass < 3; ++pass)
            for (std::int64_t frame = 0; frame < 30; ++frame)
                expected.push_back(frame);
        // This has to stop the test on failure, since the next line takes 90 entries (3 passes of
        // 30) from the front. More than 90 is fine: the step that reports the third loop point may
        // already show a picture of the fourth pass.
        ASSERT_GE(log.shown.size(), expected.size());
        EXPECT_EQ(std::vector<std::int64_t>(log.shown.begin(), log.shown.begin() + 90), expected);
        // The time runs on evenly through each seam, and the sound does not stop there.
        for (size_t i = 1; i < times.size(); ++i) {
            // A time lower than the one before means the clip wrapped, so one length is added.
            // With a length of 1.0, going from 0.995 to 0.0117 gives 0.0117 + 1.0 - 0.995 =
            // 0.0167, an ordinary step.
            const float step =
                times[i] >= times[i - 1] ? times[i] - times[i - 1] : times[i] + stream.Length() - times[i - 1];
            EXPECT_NEAR(step, frameSeconds, 1e-3f) << i;
        }
        // Opus's timestamps leave its codec delay between the pass's sound and its picture; nothing else may part
        // them.
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(mixRate / 20) * mixChannels);
        // The limits are in frames at 48 per millisecond: 1 ms for the mp4 and 20 ms for the webm.
        // The first 50 ms were cut off above so that a quiet start is not taken for a gap at a
        // seam.
        EXPECT_LT(LongestSilence(heard), webm ? 20u * 48 : 48u);
    }
}

TEST_F(MediaVideoPlayback, PlaysFasterAndSlowerWithSound) {
    const std::string path = MakeClip(folder, {.name = "speech.mp4", .seconds = 2});
    // Two seconds of clip should last about 0.67 s, 1.33 s and 4 s at these speeds, all well
    // within the six seconds of stereo sound that bound the loop below.
    for (const float speed : {3.0f, 1.5f, 0.5f}) {
        SCOPED_TRACE(speed);
        VideoStream stream(path);
        StreamLog log;
        ASSERT_TRUE(PrepareNow(stream, log));
        stream.SetSpeed(speed);
        stream.Play();
        std::vector<float> heard;
        const float expectedSeconds = stream.Length() / speed;
        while (log.Count(VideoNoticeKind::LoopPointReached) == 0 && heard.size() < 6 * 48000 * 2) {
            StepHearing(stream, log, heard);
            // The equality is met on one step, the thirtieth, because the buffer grows by the same
            // amount each time: 30 * 1600 = 48000 floats, half a second. By then the clip should
            // be at 1.5 s for speed 3 and at 0.25 s for speed 0.5.
            if (heard.size() == static_cast<size_t>(mixRate / 2) * mixChannels) {
                EXPECT_NEAR(stream.Time(), 0.5f * speed, 0.08f);
            }
        }
        const float seconds = static_cast<float>(heard.size() / mixChannels) / mixRate;
        EXPECT_NEAR(seconds, expectedSeconds, 0.1f);
        // Sound all the way: what the tempo filter holds back at the very end is all that may be missing.
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(mixRate / 10) * mixChannels);
        // Both cuts are whole frames, so the channels stay in place for the silence check, which
        // reads every `mixChannels`-th float.
        heard.resize(heard.size() - static_cast<size_t>(mixRate / 10) * mixChannels);
        EXPECT_LT(LongestSilence(heard), 48u);
        float peak = 0;
        for (const float sample : heard)
            peak = std::max(peak, std::abs(sample));
        // The silence check alone would pass for sound just above 1e-3; the peak shows that the
        // change of tempo keeps most of the level.
        EXPECT_GT(peak, 0.08f);
    }
}

TEST_F(MediaVideoPlayback, VolumesScaleTheClipsSound) {
    const std::string path = MakeClip(folder, {.name = "tone.mp4"});
    VideoStream stream(path);
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log));
    stream.SetVolume(0.5f);
    Mixer().SetListenerVolume(0.5f);
    stream.Play();
    std::vector<float> heard;
    for (int i = 0; i < 30; ++i)
        StepHearing(stream, log, heard);
    float peak = 0;
    for (const float sample : heard)
        peak = std::max(peak, std::abs(sample));
    // The stream's volume and the listener's multiply: 0.125 * 0.5 * 0.5 = 0.031. If one of them
    // were ignored the peak would be 0.0625, outside the tolerance.
    EXPECT_NEAR(peak, 0.125f * 0.25f, 0.01f);  // the tone is at 1/8
}

TEST_F(MediaVideoPlayback, NoticesComeAsTheContractSays) {
    const std::string path = MakeClip(folder, {.name = "clip.mp4"});
    StreamLog log;

    // A stream without a source takes both calls quietly: no notice comes, not even an error.
    VideoStream nothing;
    nothing.Prepare();
    nothing.Play();
    for (int i = 0; i < 5; ++i)
        Step(nothing, log);
    EXPECT_TRUE(log.notices.empty());
    EXPECT_FALSE(nothing.IsPrepared());

    VideoStream stream(path);
    stream.Prepare();
    EXPECT_TRUE(stream.Poll().empty());  // preparing costs a frame at least
    stream.Prepare();
    StepUntil(stream, log, [&] { return stream.IsPrepared(); });
    // Prepare has now been called before, during and after the preparation, and the counts below
    // still expect a single Prepared notice and a single picture.
    stream.Prepare();
    for (int i = 0; i < 3; ++i)
        Step(stream, log);
    EXPECT_EQ(log.Count(VideoNoticeKind::Prepared), 1);
    EXPECT_EQ(log.Count(VideoNoticeKind::FrameReady), 1);  // the first picture, shown when prepared

    stream.Play();
    // The playing state changes with the call itself, while the Started notice comes with the next
    // step.
    EXPECT_TRUE(stream.IsPlaying());
    Step(stream, log);
    EXPECT_EQ(log.Count(VideoNoticeKind::Started), 1);

    // Playing an unprepared clip prepares it, then starts it.
    VideoStream eager(path);
    StreamLog eagerLog;
    eager.Play();
    EXPECT_TRUE(eager.IsPlaying());
    StepUntil(eager, eagerLog, [&] { return eagerLog.Count(VideoNoticeKind::Started) > 0; });
    // Guards the index below. The order matters as well as the count: Prepared has to be read
    // before Started.
    ASSERT_GE(eagerLog.notices.size(), 2u);
    EXPECT_EQ(eagerLog.notices[0].kind, VideoNoticeKind::Prepared);
    EXPECT_EQ(eagerLog.Count(VideoNoticeKind::Started), 1);

    // After the natural end, playing starts over.
    StepUntil(eager, eagerLog, [&] { return !eager.IsPlaying(); });
    eager.Play();
    Step(eager, eagerLog);
    // One step from the start is 0.017 s. Had the stream gone on from its end, the time would be
    // near 1 s.
    EXPECT_LT(eager.Time(), 0.05f);
    EXPECT_TRUE(eager.IsPlaying());
}

TEST_F(MediaVideoPlayback, StopKeepsThePictureUntilTheNextOne) {
    const std::string path = MakeClip(folder, {.name = "clip.mp4"});
    VideoStream stream(path);
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log));
    stream.Play();
    for (int i = 0; i < 20; ++i)
        Step(stream, log);
    // The serial tells one picture from another without comparing pixels, so an unchanged serial
    // means that no new picture was put in place.
    const std::uint64_t serial = stream.Picture().serial;
    const std::string luma = PictureLuma(stream);
    stream.Stop();
    EXPECT_FALSE(stream.IsPlaying());
    // Time and frame go back to zero at once, although the picture is still the one from about a
    // third of a second in. Frame and picture therefore disagree until playing brings frame 0.
    EXPECT_EQ(stream.Time(), 0.0f);
    EXPECT_EQ(stream.Frame(), 0);
    for (int i = 0; i < 5; ++i)
        Step(stream, log);
    EXPECT_EQ(stream.Picture().serial, serial);
    EXPECT_EQ(PictureLuma(stream), luma);
    stream.Play();
    Step(stream, log);
    EXPECT_NE(stream.Picture().serial, serial);
    EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(path, 0, 160, 120)), 0.01);
}

TEST_F(MediaVideoPlayback, SeveralStreamsPlayAtOnce) {
    const std::string first = MakeClip(folder, {.name = "first.mp4"});
    const std::string second = MakeClip(
        folder,
        {.name = "second.webm", .videoCodec = "libvpx", .audioCodec = "libvorbis", .extra = {"-deadline", "realtime"}});
    VideoStream a(first);
    VideoStream b(second);
    StreamLog logA;
    StreamLog logB;
    a.Play();
    b.Play();
    int frames = 0;
    // The shared step is not used because it would advance the mixer once per stream, and so twice
    // per frame.
    while ((a.IsPlaying() || b.IsPlaying()) && frames < 200) {
        Mixer().Advance(frameSeconds);
        a.Advance(frameSeconds);
        b.Advance(frameSeconds);
        logA.Read(a);
        logB.Read(b);
        ++frames;
    }
    for (const StreamLog* log : {&logA, &logB}) {
        EXPECT_EQ(log->Count(VideoNoticeKind::LoopPointReached), 1);
        EXPECT_EQ(log->shown.size(), 30u);
    }
    // One second is 60 steps, which leaves ten for preparing both. Streams that waited for each
    // other would need about 120.
    EXPECT_LT(frames, 70);
}

TEST_F(MediaVideoPlayback, ANewSourceKeepsTheLastPictureUntilItsFirst) {
    const std::string first = MakeClip(folder, {.name = "first.mp4"});
    const std::string second = MakeClip(
        folder, {.name = "second.webm", .videoCodec = "libvpx", .audioCodec = "", .extra = {"-deadline", "realtime"}});
    VideoStream stream(first);
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log));
    stream.Play();
    for (int i = 0; i < 10; ++i)
        Step(stream, log);
    const std::string luma = PictureLuma(stream);
    const std::uint64_t serial = stream.Picture().serial;
    stream.SetSource(second);  // the decoder of the first is gone; its picture is not
    EXPECT_FALSE(stream.IsPrepared());
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(PictureLuma(stream), luma);
    // The same log can be used again because it holds no error; an earlier one would end the
    // preparation's stepping at once.
    ASSERT_TRUE(PrepareNow(stream, log));
    // Preparing alone replaces the old picture, without a call to play.
    EXPECT_NE(stream.Picture().serial, serial);
    EXPECT_FALSE(stream.HasAudio());
    EXPECT_LT(MeanDifference(PictureLuma(stream), ReferenceLuma(second, 0, 160, 120)), 0.01);
}

// Outside a stepped run nothing waits for the decoders: pictures and sound are taken when they are there, and time
// is what passes. Here the steps are real frames, slept.
TEST_F(MediaVideoPlayback, PlaysInRealTime) {
    LaunchOptions options;
    options.stepped = false;
    SetLaunchOptions(options);
    const std::string path = MakeClip(folder, {.name = "clip.mp4"});
    VideoStream stream(path);
    StreamLog log;
    stream.Play();
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (log.Count(VideoNoticeKind::LoopPointReached) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto now = std::chrono::steady_clock::now();
        // The time really passed is handed on, since a sleep may last longer than the 16 ms asked
        // for and the clip would then fall behind the clock.
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        Mixer().Advance(seconds);
        stream.Advance(seconds);
        log.Read(stream);
    }
    const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(log.Count(VideoNoticeKind::Prepared), 1);
    EXPECT_EQ(log.Count(VideoNoticeKind::LoopPointReached), 1);
    // The clock started right after the call to play, so this span includes preparing. The lower
    // limit catches a one-second clip that is rushed through.
    EXPECT_GT(took, 0.9f);
    EXPECT_LT(took, 2.5f);
    EXPECT_GT(log.shown.size(), 20u);  // a slow machine may drop a few
    // Pictures may be dropped on the way, but the last of the 30 still has to be shown.
    EXPECT_EQ(log.shown.back(), 29);
}

}  // namespace
}  // namespace Reelplot::Testing
