/*
 * Checks the typing sounds by counting the clips that play on the audio source of the player's
 * host object after each call. The player is driven through static calls and makes its host at the
 * first tick, so a test has to tick before it can look at the source. Time moves only when the run
 * is stepped, which makes the throttle's limit exact to the frame.
 */
#include "engine/media/audio_source.h"
#include "engine/scene/scene.h"
#include "loading/asset.h"
#include "sounds.h"
#include "ui/common/typing_sound_player.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

class TypingSoundPlayerTest : public UiCommonRun {
protected:
    // The two lengths differ so that a test can tell the clips apart: 1 for the normal tick, 0.5
    // for the sped-up one.
    TypingSoundPlayerTest() {
        WriteResource("Audio/TypingNormal.wav", WavFile(1));
        WriteResource("Audio/TypingAcc.wav", WavFile(0.5f));
        StartRun();
    }

    static AudioSource* Source() {
        GameObject* host = GameObject::Find("~TypingSFX_AudioHost");
        return host ? host->GetComponent<AudioSource>() : nullptr;
    }

    // Also 0 when there is no host, so a test that expects silence from an existing host has to
    // check Source() as well.
    static int Playing() { return Source() ? static_cast<int>(Source()->PlayingClips().size()) : 0; }
};

TEST_F(TypingSoundPlayerTest, BeforeItIsPreparedPauseResumeAndStopDoNothing) {
    TypingSoundPlayer::Pause();
    TypingSoundPlayer::Resume();
    TypingSoundPlayer::Stop();
    EXPECT_EQ(Source(), nullptr);
}

TEST_F(TypingSoundPlayerTest, TicksCloserThanTheMinimumIntervalAreDropped) {
    TypingSoundPlayer::PlayTick();
    ASSERT_NE(Source(), nullptr);
    EXPECT_TRUE(Source()->Object().IsPersistent());
    EXPECT_EQ(Playing(), 1);
    TypingSoundPlayer::PlayTick();
    run->Frames(1);  // 1/60 s: still within 0.03 s.
    TypingSoundPlayer::PlayTick();
    EXPECT_EQ(Playing(), 1);
    // The second frame makes 2/60 s, about 0.033 s, which is past the limit.
    run->Frames(1);
    TypingSoundPlayer::PlayTick();
    EXPECT_EQ(Playing(), 2);
    // No time has passed since the last tick; without the reset this one would be dropped.
    TypingSoundPlayer::ResetThrottle();
    TypingSoundPlayer::PlayTick(true);
    EXPECT_EQ(Playing(), 3);
    const std::vector<AudioClipRef> clips = Source()->PlayingClips();
    EXPECT_EQ(clips[0], clips[1]);
    EXPECT_FLOAT_EQ(clips[2]->Length(), 0.5f) << "the sped-up tick";

    TypingSoundPlayer::Pause();
    EXPECT_EQ(Playing(), 0);
    TypingSoundPlayer::Resume();
    EXPECT_EQ(Playing(), 3);
    TypingSoundPlayer::Stop();
    EXPECT_EQ(Playing(), 0);
}

TEST_F(TypingSoundPlayerTest, WithoutASpedUpClipTheNormalOnePlays) {
    // A file that cannot be read as sound counts as no clip, so both ticks below have length 1.
    folder.Write("content/resources/Audio/TypingAcc.wav", "not a sound");
    StartRun();
    TypingSoundPlayer::PlayTick(true);
    ASSERT_EQ(Playing(), 1);
    TypingSoundPlayer::ResetThrottle();
    TypingSoundPlayer::PlayTick(false);
    const std::vector<AudioClipRef> clips = Source()->PlayingClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[0]->Length(), 1);
    EXPECT_FLOAT_EQ(clips[1]->Length(), 1);
}

TEST_F(TypingSoundPlayerTest, SwitchedOffInTheSettingsItLoadsAndPlaysNothing) {
    UseFuncConfig({{"直接进入游戏", {"是"}}, {"打字音效", {"否", "", "", "0.5", "0.03"}}});
    TypingSoundPlayer::PlayTick();
    // The host is made even so; the 0 below therefore means no clip, not no host.
    ASSERT_NE(Source(), nullptr);
    EXPECT_EQ(Playing(), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
