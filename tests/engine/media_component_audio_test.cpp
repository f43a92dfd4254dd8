/*
 * Tests sound as game objects use it: AudioSource components play a clip of their own and any
 * one-shots through the shared Mixer. Time passes by running frames, 60 to the second, so
 * durations are checked as frame counts without a device. What is heard is the clip's level times
 * the volumes of the source, its group and the listener. The listener's volume and pause are
 * static and apply to every source. AudioClips loads by path, shares a clip while it is in use and
 * completes asynchronous requests in a later frame.
 */
#include "engine/media/audio_clips.h"
#include "engine/media/audio_format.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "media_component_run.h"

#include <cmath>

namespace Reelplot::Testing {
namespace {

using MediaComponentAudio = MediaComponents;

/// A clip whose every sample is `level`, so that what is heard can be checked by value.
std::shared_ptr<const AudioClip> ConstantClip(float seconds, float level = 0.5f) {
    // Rounded, because a value such as 0.1f times the rate may fall just under a whole number and
    // would lose a frame if cut.
    return std::make_shared<const AudioClip>(
        std::vector<float>(static_cast<size_t>(std::lround(seconds * mixRate)) * mixChannels, level), mixRate,
        mixChannels);
}

/// The loudest sample of the next hundredth of a second, as the mixer gives it.
float Heard() {
    // Rendering also moves the voices on by that hundredth of a second, so two calls in a row hear
    // different parts of a clip.
    std::vector<float> samples(static_cast<size_t>(mixRate / 100) * mixChannels);
    Mixer().Render(samples);
    float loudest = 0;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

// Puts each source on an object of its own, which owns it. Without a clip, the source can still
// play one-shots.
AudioSource& AddSource(std::shared_ptr<const AudioClip> clip = nullptr) {
    auto& source = GameObject::Create("Sound").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
}

TEST_F(MediaComponentAudio, OneShotsCountAsPlayingAndEndOnTimeWithoutADevice) {
    ASSERT_FALSE(Mixer().HasDevice());
    AudioSource& source = AddSource();
    source.PlayOneShot(ConstantClip(0.5f));
    EXPECT_TRUE(source.IsPlaying());
    // Half a second is 30 frames. The tolerance of one allows for the frame in which the end is
    // noticed.
    const int frames = FramesUntil([&] { return !source.IsPlaying(); });
    EXPECT_NEAR(frames, 30, 1);

    // Over a clip of its own, the source plays until both have ended.
    source.SetClip(ConstantClip(1));
    source.Play();
    run.Frames(6);
    source.PlayOneShot(ConstantClip(0.2f));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "stopping stops the one-shots too";
    source.Play();
    source.PlayOneShot(ConstantClip(2));
    // The one-shot lasts two seconds and the clip one, so the source counts as playing for 120
    // frames, not 60.
    EXPECT_NEAR(FramesUntil([&] { return !source.IsPlaying(); }), 120, 1);
}

TEST_F(MediaComponentAudio, ListsTheClipsSoundingItsOwnFirstThenOneShotsInStartOrder) {
    const auto music = ConstantClip(1);
    const auto longShot = ConstantClip(0.5f);
    const auto shortShot = ConstantClip(0.1f);
    AudioSource& source = AddSource(music);
    // Keeps the clip from starting by itself. It then starts after both one-shots, yet must still
    // be listed first.
    source.SetPlayOnAwake(false);
    source.PlayOneShot(longShot);
    source.PlayOneShot(shortShot);
    source.Play();
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;
    EXPECT_EQ(source.PlayingClips(), (Clips{music, longShot, shortShot}));
    // Past the 0.1 seconds of the short one-shot, but within the 0.5 of the long one.
    run.Seconds(0.2f);
    EXPECT_EQ(source.PlayingClips(), (Clips{music, longShot})) << "an ended one-shot is gone";
    source.PlayOneShot(shortShot);
    EXPECT_EQ(source.PlayingClips(), (Clips{music, longShot, shortShot}));
    source.Pause();
    EXPECT_TRUE(source.PlayingClips().empty()) << "paused, nothing sounds";
    source.UnPause();
    // No frames ran during the pause, so 0.6 seconds have been played. Both one-shots are over and
    // the one-second music still sounds.
    run.Seconds(0.4f);
    EXPECT_EQ(source.PlayingClips(), (Clips{music}));
    source.Stop();
    EXPECT_TRUE(source.PlayingClips().empty());
}

TEST_F(MediaComponentAudio, PausesResumesAndStopsTheClip) {
    AudioSource& source = AddSource(ConstantClip(2));
    source.SetPlayOnAwake(false);
    source.Play();
    run.Frames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 0.02f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    run.Frames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 0.02f) << "paused where it was";
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "playing a paused source resumes it";
    run.Frames(30);
    EXPECT_NEAR(source.Time(), 1.0f, 0.02f);
    source.Stop();
    EXPECT_EQ(source.Time(), 0);
    // A time set while stopped is kept as the starting point of the next Play.
    source.SetTime(1.5f);
    source.Play();
    run.Frames(6);
    EXPECT_NEAR(source.Time(), 1.6f, 0.02f) << "from the time set while stopped";
    // The clip lasts 2 seconds and stands at 1.6, which leaves 0.4 seconds, or 24 frames.
    EXPECT_NEAR(FramesUntil([&] { return !source.IsPlaying(); }), 24, 1);

    source.SetLoop(true);
    source.Play();
    run.Frames(150);
    EXPECT_TRUE(source.IsPlaying());
    // 150 frames are 2.5 seconds, so the two-second clip is half a second into its second pass.
    EXPECT_NEAR(source.Time(), 0.5f, 0.02f) << "round again";
}

TEST_F(MediaComponentAudio, HearsTheVolumesThatApply) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> set;
        // The level expected from a clip at 0.5. In the group turned down to 0.2, for example,
        // that is 0.5 * 0.2 = 0.1.
        float heard;
    };
    const std::shared_ptr<AudioMixerGroup> music = AudioMixerGroup::Make("Music", 0.5f);
    const std::vector<Case> cases = {
        {"as it is", [](AudioSource&) {}, 0.5f},
        {"at half volume", [](AudioSource& source) { source.SetVolume(0.5f); }, 0.25f},
        {"muted", [](AudioSource& source) { source.SetMute(true); }, 0},
        {"in a group at half", [&](AudioSource& source) { source.SetOutputGroup(music); }, 0.25f},
        {"in a group turned down after",
         [&](AudioSource& source) {
             source.SetOutputGroup(music);
             music->SetVolume(0.2f);
         },
         0.1f},
        {"under a listener at 0.4", [](AudioSource&) { AudioListener::SetVolume(0.4f); }, 0.2f},
    };
    for (const Case& volume : cases) {
        SCOPED_TRACE(volume.name);
        // The listener and the group are shared between the cases, and some cases change them, so
        // both are reset before each one.
        AudioListener::SetVolume(1);
        music->SetVolume(0.5f);
        AudioSource& source = AddSource(ConstantClip(1));
        source.Play();
        // Applied after Play, so the change has to reach a voice that is already sounding.
        volume.set(source);
        EXPECT_NEAR(Heard(), volume.heard, 1e-4f);
        source.PlayOneShot(ConstantClip(1), 0.5f);
        // The one-shot adds half the clip's level under the same volumes. As it is, that makes 0.5
        // + 0.25 = 0.75, low enough not to be clipped.
        EXPECT_NEAR(Heard(), volume.heard * 1.5f, 1e-4f) << "a one-shot at half over it";
        EXPECT_TRUE(source.IsPlaying()) << "muted, it still plays";
        Destroy(&source.Object());
        // Lets the destroyed source go before the next case, so that its sound is not added to
        // what is measured there.
        run.Frames(1);
    }
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
}

TEST_F(MediaComponentAudio, TheListenersPauseHoldsEverySource) {
    AudioSource& source = AddSource(ConstantClip(2));
    source.Play();
    source.PlayOneShot(ConstantClip(0.5f));
    run.Frames(6);
    AudioListener::SetPaused(true);
    EXPECT_TRUE(AudioListener::Paused());
    run.Frames(60);
    // Differs from pausing the source itself, after which IsPlaying is false.
    EXPECT_TRUE(source.IsPlaying()) << "still counts as playing";
    EXPECT_NEAR(source.Time(), 0.1f, 0.02f) << "but stands still";
    EXPECT_EQ(Heard(), 0);
    AudioSource& later = AddSource(ConstantClip(1));
    later.Play();
    run.Frames(6);
    EXPECT_EQ(later.Time(), 0) << "what starts meanwhile waits too";
    AudioListener::SetPaused(false);
    run.Frames(6);
    // The 60 frames under the pause do not count: 6 frames before it and 6 after make 0.2 seconds.
    EXPECT_NEAR(source.Time(), 0.2f, 0.02f);
    EXPECT_NEAR(later.Time(), 0.1f, 0.02f);
    // 12 of the clip's 120 frames have been played. The one-shot ends earlier and does not matter
    // here.
    EXPECT_NEAR(FramesUntil([&] { return !source.IsPlaying(); }), 108, 1);
}

TEST_F(MediaComponentAudio, StopsWhenDisabledAndPlaysOnAwake) {
    AudioSource& source = AddSource(ConstantClip(2));
    source.Play();
    source.PlayOneShot(ConstantClip(1));
    // Turning off the object stops the clip and the one-shot together.
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(ConstantClip(1));
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source plays nothing";
    source.Object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "on by default, it plays when enabled";
    source.SetPlayOnAwake(false);
    // Disabling the component alone also stops the sound. With play on awake off, enabling it
    // again starts nothing, so the restart above came from that setting.
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
    // Another clip stops the one playing.
    source.Play();
    source.SetClip(ConstantClip(1));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MediaComponentAudio, LoadsClipsByPathOnceAndCompletesInLaterFrames) {
    const std::string path =
        MakeClip(folder, {.name = "tone.wav", .videoCodec = "", .seconds = 0.5f, .audioCodec = "pcm_s16le"});
    const std::string other =
        MakeClip(folder, {.name = "other.ogg", .videoCodec = "", .seconds = 0.25f, .audioCodec = "libvorbis"});
    std::vector<std::string> order;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::string error;
    // Makes a callback that records its name, clip and error. The name is copied, since the
    // parameter is gone by the time the callback runs. The rest is captured by reference and has
    // to outlive the requests.
    const auto keep = [&](const char* name) {
        return [&, name](AudioClipResult result) {
            order.push_back(name);
            clips.push_back(result.clip);
            error += result.error;
        };
    };
    AudioClips::LoadAsync(path, keep("first"));
    AudioClips::LoadAsync(other, keep("other"));
    // Asks for a path whose first request is still waiting. Both must end up with the same clip.
    AudioClips::LoadAsync(path, keep("again"));
    AudioClips::LoadAsync(folder / "missing.wav", keep("missing"));
    EXPECT_TRUE(order.empty()) << "never inside the call";
    // Counts requests, not files: four are waiting for three paths.
    EXPECT_EQ(AudioClips::Pending(), 4);
    run.Frames(1);
    ASSERT_EQ(order, (std::vector<std::string>{"first", "other", "again", "missing"}));
    EXPECT_EQ(AudioClips::Pending(), 0);
    // Both clips are dereferenced below.
    ASSERT_TRUE(clips[0] && clips[1]);
    EXPECT_EQ(clips[1]->Name(), other) << "a clip loaded by path is named by it";
    EXPECT_EQ(clips[0], clips[2]) << "one file, one clip";
    EXPECT_NEAR(clips[0]->Length(), 0.5f, 0.01f);
    EXPECT_FALSE(clips[3]);
    EXPECT_FALSE(error.empty());

    // While in use, a clip is handed out again, at once or in the next frame.
    EXPECT_EQ(AudioClips::Load(path).clip, clips[0]);
    AudioClips::LoadAsync(other, keep("cached"));
    run.Frames(1);
    EXPECT_EQ(clips.back(), clips[1]);
    // Once let go of, it is decoded afresh.
    const AudioClip* first = clips[0].get();
    // Drops the test's own references. The cache must not keep the clip alive by itself, or the
    // next Load would return the old one.
    clips.clear();
    const AudioClipResult fresh = AudioClips::Load(path);
    ASSERT_TRUE(fresh.clip);
    EXPECT_NE(fresh.clip.get(), first);
    EXPECT_FALSE(AudioClips::Load(folder / "missing.wav").error.empty());

    // A completion whose owner is gone does nothing.
    int ran = 0;
    {
        auto& owner = GameObject::Create("Owner");
        // WhileAlive ties the callback to the owner, which is destroyed before any frame can
        // complete the request. The counter lives outside this block because the callback refers
        // to it for longer.
        AudioClips::LoadAsync(path, WhileAlive(&owner, [&](AudioClipResult) { ++ran; }));
        DestroyImmediate(&owner);
    }
    run.Frames(2);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace Reelplot::Testing
