/*
 * Checks video players end to end in a stepped run: preparing, playing, looping, seeking,
 * listeners, sound and timing. A test usually makes a clip, adds a player, attaches a PlayerLog
 * before the calls whose notices it needs, and then runs frames, 60 to a second, until something
 * is reported. Frame counts therefore stand in for time, and the live decoder count tells whether
 * decoding was shared or has ended. Tests that loop over cases destroy the player and run a frame
 * before the next case, so that nothing carries over.
 */
#include "engine/media/audio_format.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/scene/scene.h"
#include "media_component_run.h"

#include <dirent.h>

#include <cmath>
#include <numeric>

namespace Reelplot::Testing {
namespace {

using Kind = PlayerLog::Kind;
using MediaComponentVideo = MediaComponents;

/// Threads of this process now.
int ThreadCount() {
    int count = 0;
    // Linux lists one directory per thread here, beside "." and "..", which the dot check leaves
    // out. If the folder cannot be opened, the count stays 0.
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

TEST_F(MediaComponentVideo, PreparesOnceWithAFrameBetween) {
    VideoPlayer& player = AddPlayer(MakeClip(folder, {}));
    PlayerLog log(player);
    player.Prepare();
    // Two calls before the first frame must share one decoder and lead to one notice; the call
    // after preparing must add no other.
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared()) << "preparing costs a frame";
    EXPECT_EQ(player.Width(), 160) << "the clip's size is known before";
    EXPECT_EQ(LiveVideoDecoderCount(), 1);
    FramesUntil([&] { return player.IsPrepared(); });
    player.Prepare();
    run.Frames(5);
    EXPECT_EQ(log.Count(Kind::Prepared), 1);
    EXPECT_EQ(log.Count(Kind::Error), 0);
    EXPECT_EQ(player.FrameCount(), 30);
    EXPECT_FLOAT_EQ(player.Length(), 1.0f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MediaComponentVideo, TakesOverAPreparedDecodingOfItsClip) {
    const std::string clip = MakeClip(folder, {});
    VideoPlayer& ahead = AddPlayer(clip, "Ahead");
    ahead.Prepare();
    FramesUntil([&] { return ahead.IsPrepared(); });
    VideoPlayer& player = AddPlayer(clip);
    PlayerLog log(player);

    ASSERT_TRUE(player.TakeDecodingFrom(ahead));
    EXPECT_EQ(LiveVideoDecoderCount(), 1) << "the same decoding, not a second one";
    EXPECT_FALSE(ahead.Clip()) << "the other is left with no clip";
    EXPECT_FALSE(ahead.IsPrepared());
    EXPECT_FALSE(player.IsPrepared()) << "prepared is reported a frame later, as after preparing";
    run.Frames(1);
    EXPECT_EQ(log.Count(Kind::Prepared), 1);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_EQ(player.FrameCount(), 30);

    player.Play();
    // One second is 60 frames; clearly fewer would mean that the position had moved on while the
    // other player held the decoding.
    EXPECT_NEAR(FramesUntil([&] { return log.Count(Kind::LoopPoint) > 0; }), 60, 2) << "plays from its start";
    EXPECT_EQ(log.Count(Kind::Error), 0);
    EXPECT_EQ(log.Count(Kind::Prepared), 1);

    // Nothing is taken from a player that holds none, nor a decoding of another clip.
    EXPECT_FALSE(player.TakeDecodingFrom(ahead));
    VideoPlayer& other = AddPlayer(MakeClip(folder, {.name = "other.mp4"}), "Other");
    other.Prepare();
    // The other player is prepared, so there is a decoding to take; the refusal must leave it with
    // its owner.
    FramesUntil([&] { return other.IsPrepared(); });
    EXPECT_FALSE(player.TakeDecodingFrom(other));
    EXPECT_TRUE(other.IsPrepared());
    EXPECT_EQ(LiveVideoDecoderCount(), 2);
}

TEST_F(MediaComponentVideo, WithoutASourceDoesNothingAndReportsNothing) {
    auto& player = GameObject::Create("Player").AddComponent<VideoPlayer>();
    PlayerLog log(player);
    // First no clip is set, then the source is a URL with none given.
    player.Prepare();
    player.Play();
    player.SetSource(VideoSource::Url);
    player.Play();
    run.Frames(10);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(LiveVideoDecoderCount(), 0);

    // A source that cannot be read is another matter: one error, and no decoder left running.
    player.SetUrl(folder / "missing.mp4");
    player.Play();
    FramesUntil([&] { return log.Count(Kind::Error) > 0; }, 120);
    // Five frames more would bring a second error into the count if the failed source were tried
    // again.
    run.Frames(5);
    EXPECT_EQ(log.Count(Kind::Error), 1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(log.errors[0].empty());
    EXPECT_EQ(LiveVideoDecoderCount(), 0);
}

TEST_F(MediaComponentVideo, ReportsPlayingAtOnceAndNotPlayingBeforeTheEnd) {
    VideoPlayer& player = AddPlayer(MakeClip(folder, {}));
    PlayerLog log(player);
    player.Prepare();
    FramesUntil([&] { return player.IsPrepared(); });
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << "at once, on a prepared clip";
    run.Frames(1);
    ASSERT_EQ(log.Count(Kind::Started), 1);
    const int frames = FramesUntil([&] { return log.Count(Kind::LoopPoint) > 0; });
    EXPECT_NEAR(frames, 60, 1);
    const auto end = std::find_if(log.entries.begin(), log.entries.end(),
                                  [](const PlayerLog::Entry& entry) { return entry.kind == Kind::LoopPoint; });
    // The log notes IsPlaying inside the notice; reading it after the frame could not tell which
    // came first.
    EXPECT_FALSE(end->playing) << "not playing by the time the end is told";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.Time(), player.Length());
    std::vector<std::int64_t> every(30);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(log.Frames(), every);

    // Playing after the end starts over.
    player.Play();
    run.Frames(2);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.Time(), 0.1f);
}

TEST_F(MediaComponentVideo, LoopsNotifyingEachPass) {
    VideoPlayer& player = AddPlayer(MakeClip(folder, {.seconds = 0.5f}));
    PlayerLog log(player);
    player.SetLooping(true);
    player.Play();
    std::vector<float> times;
    // FramesUntil asks its condition before each frame, so this one doubles as a sampler and
    // leaves one time per frame.
    FramesUntil([&] {
        times.push_back(player.Time());
        return log.Count(Kind::LoopPoint) >= 3;
    });
    EXPECT_TRUE(player.IsPlaying());
    for (const PlayerLog::Entry& entry : log.entries) {
        if (entry.kind == Kind::LoopPoint) {
            EXPECT_TRUE(entry.playing);
        }
    }
    // 15 pictures a pass, in order, pass after pass, and a time that runs on evenly through the seams.
    const std::vector<std::int64_t> frames = log.Frames();
    ASSERT_GE(frames.size(), 45u);
    // The last frames may already have brought pictures of a further pass, so only the first three
    // passes are compared: index 15 is picture 0 again and index 44 is picture 14.
    for (size_t index = 0; index < 45; ++index)
        EXPECT_EQ(frames[index], static_cast<std::int64_t>(index % 15)) << index;
    int wraps = 0;
    for (size_t index = 1; index < times.size(); ++index)
        if (times[index] < times[index - 1]) {  // a new pass
            ++wraps;
            // Across a seam the step is still one frame: from 0.495 to about 0.0117, with a length
            // of 0.5, is 0.0167.
            EXPECT_NEAR(times[index] + player.Length() - times[index - 1], 1.0f / 60, 1e-3f);
        }
    EXPECT_EQ(wraps, 3);
}

TEST_F(MediaComponentVideo, SeeksByFrameExactly) {
    // With key pictures at most 12 apart and up to two B pictures in a row, a picture such as 41
    // usually cannot be decoded alone: the seek has to start at an earlier key picture and decode
    // up to it. Pictures 0 and 59 are the two ends of the clip's 60.
    const std::string path = MakeClip(folder, {.seconds = 2, .extra = {"-g", "12", "-bf", "2"}});
    struct Case {
        bool beforePreparing;
        std::int64_t frame;
    };
    for (const Case& seek : {Case{true, 17}, Case{true, 0}, Case{false, 41}, Case{false, 12}, Case{false, 59}}) {
        SCOPED_TRACE(testing::Message() << "frame " << seek.frame << (seek.beforePreparing ? ", before" : ""));
        VideoPlayer& player = AddPlayer(path);
        PlayerLog log(player);
        if (seek.beforePreparing) {
            player.SetFrame(seek.frame);
            EXPECT_EQ(player.Frame(), seek.frame);
        }
        player.Prepare();
        FramesUntil([&] { return player.IsPrepared(); });
        if (!seek.beforePreparing)
            player.SetFrame(seek.frame);
        // Another picture may be reported before the wanted one, so the wait looks at the last
        // entry; ten frames are the limit for a seek.
        FramesUntil([&] { return !log.Frames().empty() && log.Frames().back() == seek.frame; }, 10);
        ASSERT_FALSE(log.Frames().empty());
        EXPECT_EQ(log.Frames().back(), seek.frame);
        EXPECT_EQ(player.Frame(), seek.frame);
        EXPECT_NEAR(player.Time(), static_cast<float>(seek.frame) / 30, 1e-4f);
        Destroy(&player.Object());
        run.Frames(1);
    }
}

TEST_F(MediaComponentVideo, SurvivesWhatListenersDoToIt) {
    const std::string path = MakeClip(folder, {});
    const std::string other = MakeClip(folder, {.name = "other.mp4", .width = 96, .height = 64});
    // A player that lives to the end of the frame with the same stream still hears the rest of the frame's notices
    // (the first picture comes right after the prepared notice); once its stream is gone, it hears none.
    struct Case {
        const char* name;
        std::function<void(VideoPlayer&)> act;
        // This tells whether the handle is empty afterwards, and streamGoes whether the stream
        // closes inside the act itself. A deactivated player stays but loses its stream; a
        // destroyed one goes but keeps its stream to the end of the frame.
        bool gone;
        bool streamGoes;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](VideoPlayer& player) { Destroy(&player.Object()); }, true, false},
        {"destroyed at once", [](VideoPlayer& player) { DestroyImmediate(&player.Object()); }, true, true},
        {"its component destroyed at once", [](VideoPlayer& player) { DestroyImmediate(&player); }, true, true},
        {"deactivated", [](VideoPlayer& player) { player.Object().SetActive(false); }, false, true},
        {"given another clip", [&](VideoPlayer& player) { player.SetClip(VideoClip::FromFile(other)); }, false, true},
        {"stopped", [](VideoPlayer& player) { player.Stop(); }, false, false},
    };
    for (const Case& action : cases) {
        for (const bool onStart : {false, true}) {
            SCOPED_TRACE(testing::Message() << action.name << (onStart ? " when started" : " when prepared"));
            VideoPlayer& player = AddPlayer(path);
            // The reference may dangle once the listener has acted, so from there on only the
            // handle tells whether the player is left.
            const Handle<VideoPlayer> handle(player);
            int heardAfter = 0;
            bool acted = false;
            const auto act = [&](VideoPlayer& from) {
                acted = true;
                action.act(from);
            };
            if (onStart)
                player.started.Add(nullptr, act);
            else
                player.prepareCompleted.Add(nullptr, act);
            player.frameReady.Add(nullptr, [&](VideoPlayer&, std::int64_t) { heardAfter += acted; });
            player.Play();
            run.Frames(3);
            EXPECT_TRUE(acted);
            // One late picture is allowed only when the act came at the prepared notice and left
            // the stream in place. By the started notice the first picture is already out, so none
            // may follow there.
            EXPECT_LE(heardAfter, action.streamGoes || onStart ? 0 : 1);
            EXPECT_EQ(!handle, action.gone);
            // The listeners hold references to this loop's locals, so a player that survived must
            // be gone before the locals are.
            if (handle)
                Destroy(&handle->Object());
            run.Frames(2);
            EXPECT_EQ(LiveVideoDecoderCount(), 0);
        }
    }
}

TEST_F(MediaComponentVideo, DeactivationStopsDecoding) {
    VideoPlayer& player = AddPlayer(MakeClip(folder, {.seconds = 2}));
    // Taken with the player in place but not yet decoding, so the difference later is down to the
    // decoding threads.
    const int idle = ThreadCount();
    player.SetLooping(true);
    player.Play();
    run.Frames(20);
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_GT(ThreadCount(), idle);

    player.Object().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(LiveVideoDecoderCount(), 0);
    // The decoder count falls inside SetActive; the threads are only counted after one more frame.
    run.Frames(1);
    EXPECT_EQ(ThreadCount(), idle) << "the decoding threads are gone";

    // Playing while inactive is dropped, not kept for later, so activating again needs a new Play.
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << "an inactive player does not play";
    player.Object().SetActive(true);
    EXPECT_FALSE(player.IsPlaying()) << "nor does it resume by itself";
    player.Play();
    FramesUntil([&] { return player.IsPrepared(); });
    run.Frames(3);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.Time(), 0.1f) << "from the start";

    // One that plays on awake starts again each time it is enabled.
    player.SetPlayOnAwake(true);
    player.SetEnabled(false);
    player.SetEnabled(true);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MediaComponentVideo, SeveralPlayAtOnce) {
    const std::string first = MakeClip(folder, {.name = "first.mp4"});
    // Half a second at 24 a second gives 12 pictures, a rate that does not divide the 60 frames
    // evenly.
    const std::string second = MakeClip(folder, {.name = "second.webm",
                                                 .videoCodec = "libvpx-vp9",
                                                 .seconds = 0.5f,
                                                 .rate = 24,
                                                 .audioCodec = "libopus",
                                                 .extra = {"-deadline", "realtime", "-cpu-used", "8"}});
    VideoPlayer& one = AddPlayer(first, "One");
    VideoPlayer& two = AddPlayer(second, "Two");
    VideoPlayer& three = AddPlayer(first, "Three");
    PlayerLog logOne(one), logTwo(two), logThree(three);
    // Double speed ends the third after about 30 frames, so by the end of the first all three must
    // have finished.
    three.SetPlaybackSpeed(2);
    for (VideoPlayer* player : {&one, &two, &three})
        player->Play();
    EXPECT_EQ(LiveVideoDecoderCount(), 3);
    const int frames = FramesUntil([&] { return logOne.Count(Kind::LoopPoint) > 0; });
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_EQ(logOne.Frames().size(), 30u);
    EXPECT_EQ(logTwo.Frames().size(), 12u);
    EXPECT_EQ(logTwo.Count(Kind::LoopPoint), 1);
    EXPECT_EQ(logThree.Count(Kind::LoopPoint), 1);
    EXPECT_FALSE(one.IsPlaying() || two.IsPlaying() || three.IsPlaying());
}

/// The loudest sample the mixer gives over the next tenth of a second.
float LoudestHeard() {
    // The test pulls the sound out of the mixer itself; the buffer holds a tenth of a second of
    // samples for each channel.
    std::vector<float> heard(static_cast<size_t>(mixRate / 10) * mixChannels);
    Mixer().Render(heard);
    float loudest = 0;
    for (const float sample : heard)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

TEST_F(MediaComponentVideo, SendsItsSoundStraightOrThroughASource) {
    const std::string path = MakeClip(folder, {.seconds = 2});
    struct Case {
        const char* name;
        std::function<void(VideoPlayer&, AudioSource&)> set;
        bool heard;
    };
    const std::vector<Case> cases = {
        {"direct", [](VideoPlayer&, AudioSource&) {}, true},
        {"direct, at volume 0", [](VideoPlayer& player, AudioSource&) { player.SetDirectAudioVolume(0, 0); }, false},
        {"no output", [](VideoPlayer& player, AudioSource&) { player.SetAudioOutputMode(VideoAudioOutputMode::None); },
         false},
        {"a source", [](VideoPlayer&, AudioSource&) {}, true},
        {"a muted source", [](VideoPlayer&, AudioSource& source) { source.SetMute(true); }, false},
        {"a source at volume 0", [](VideoPlayer&, AudioSource& source) { source.SetVolume(0); }, false},
        {"a source in a silent group",
         [](VideoPlayer&, AudioSource& source) { source.SetOutputGroup(AudioMixerGroup::Make("Music", 0)); }, false},
        {"a disabled source", [](VideoPlayer&, AudioSource& source) { source.SetEnabled(false); }, false},
    };
    for (const Case& output : cases) {
        SCOPED_TRACE(output.name);
        VideoPlayer& player = AddPlayer(path);
        auto& source = player.Object().AddComponent<AudioSource>();
        // The name of the case picks the route: one with "source" in it goes through the
        // AudioSource, the others do not. Renaming a case can change what it tests.
        if (std::string(output.name).find("source") != std::string::npos) {
            player.SetAudioOutputMode(VideoAudioOutputMode::AudioSource);
            player.SetTargetAudioSource(0, &source);
        }
        output.set(player, source);
        player.Play();
        FramesUntil([&] { return player.IsPrepared(); });
        run.Frames(10);
        EXPECT_EQ(LoudestHeard() > 0.05f, output.heard);
        Destroy(&player.Object());
        // The cases share one mixer, so a player left over would still be heard in the next one.
        run.Frames(1);
    }
}

TEST_F(MediaComponentVideo, StartsTheClockAtPlayWhenNotWaitingForTheFirstPicture) {
    const std::string path = MakeClip(folder, {.seconds = 2, .audioCodec = ""});
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        VideoPlayer& player = AddPlayer(path);
        player.SetWaitForFirstFrame(wait);
        player.Play();
        const int preparing = FramesUntil([&] { return player.IsPrepared(); });
        run.Frames(6);
        // When waiting, the clock starts once prepared: 6 frames give 0.1 s. When not waiting, it
        // also ran while preparing: with 2 frames of that, 8 / 60 gives 0.133 s.
        const float expected = (wait ? 6.0f : static_cast<float>(preparing + 6)) / 60;
        EXPECT_NEAR(player.Time(), expected, 1e-3f);
        Destroy(&player.Object());
        run.Frames(1);
    }
}

TEST_F(MediaComponentVideo, ShowsEveryPictureWhenNotSkipping) {
    // Twice as many pictures as frames: keeping up means skipping every other one.
    const std::string path = MakeClip(folder, {.seconds = 0.5f, .rate = 120, .audioCodec = ""});
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipping" : "not skipping");
        VideoPlayer& player = AddPlayer(path);
        PlayerLog log(player);
        player.SetSkipOnDrop(skip);
        player.Play();
        FramesUntil([&] { return player.IsPrepared(); });
        run.Frames(10);
        const std::vector<std::int64_t> frames = log.Frames();
        // Also guards the loop below, which would check nothing on an empty list.
        ASSERT_GE(frames.size(), 8u);
        // Skipping gives pictures 0, 2, 4 and so on, in step with the clock; not skipping gives 0,
        // 1, 2, one to a frame.
        for (size_t index = 1; index < frames.size(); ++index)
            EXPECT_EQ(frames[index] - frames[index - 1], skip ? 2 : 1) << index;
        Destroy(&player.Object());
        run.Frames(1);
    }
}

}  // namespace
}  // namespace Reelplot::Testing
