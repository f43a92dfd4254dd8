/*
 * Checks the sound manager's effects, music and volume settings against the test mixer. The
 * manager plays effects from a fixed set of sources and music from one looping source, and it puts
 * the master volume or the mute on the listener. Settings go to storage as they change, so tests
 * call StartRun to see a new manager load them. Clip positions move with Mixer().Advance, while
 * music fades move with the run's time.
 */
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "foundation/storage_manager.h"
#include "sounds.h"
#include "ui/common/sound_manager.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

using SoundManagerTest = UiCommonRun;

TEST_F(SoundManagerTest, AFirstRunPlaysAtFullVolumeAndAStoredMuteSilencesEverything) {
    SoundManager& sound = *SoundManager::Instance();
    EXPECT_TRUE(sound.Object().IsPersistent());
    EXPECT_TRUE(sound.IsVolumeEnabled());
    EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), 1);
    EXPECT_EQ(sound.SfxPlayers().size(), 10u);
    EXPECT_TRUE(sound.BgmPlayer()->Loop());
    EXPECT_NE(sound.PlaySFX(QuietClip(1)), nullptr);

    StorageManager::SetInt("VolumeEnabled", 0);
    StartRun();
    SoundManager& muted = *SoundManager::Instance();
    EXPECT_FALSE(muted.IsVolumeEnabled());
    EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), 0);
    // Muted, an effect is not started at all, so the caller gets null and must allow for it.
    EXPECT_EQ(muted.PlaySFX(QuietClip(1)), nullptr);

    // Switched on again anywhere, effects play at once.
    bool heard = false;
    muted.OnVolumeEnabledChanged.Add(nullptr, [&heard](bool enabled) { heard = enabled; });
    muted.ToggleVolume();
    EXPECT_TRUE(heard);
    EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), 1);
    EXPECT_NE(muted.PlaySFX(QuietClip(1)), nullptr);
    EXPECT_EQ(StorageManager::GetInt("VolumeEnabled"), 1);
}

TEST_F(SoundManagerTest, VolumesAreClampedAppliedAndKept) {
    SoundManager& sound = *SoundManager::Instance();
    sound.SetMasterVolume(1.5f);
    sound.SetSFXVolume(-0.2f);
    sound.SetBGMVolume(0.4f);
    // The clamped value is what gets stored: 1.5 is kept as 1 and -0.2 as 0.
    EXPECT_FLOAT_EQ(StorageManager::GetFloat("MasterVolume"), 1);
    EXPECT_FLOAT_EQ(StorageManager::GetFloat("SFXVolume"), 0);
    EXPECT_FLOAT_EQ(sound.BgmPlayer()->Volume(), 0.4f);
    sound.SetMasterVolume(0.5f);
    // The master volume acts on the listener, whereas the effect and music volumes are set on
    // their own sources.
    EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), 0.5f);

    StartRun();
    SoundManager& again = *SoundManager::Instance();
    EXPECT_FLOAT_EQ(again.masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(again.bgmVolume, 0.4f);
    EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), 0.5f);
    EXPECT_FLOAT_EQ(again.SfxPlayers().front()->Volume(), 0);
}

TEST_F(SoundManagerTest, AnEleventhEffectTakesTheSourceThatHasPlayedLongest) {
    SoundManager& sound = *SoundManager::Instance();
    sound.SetSFXVolume(0.7f);
    std::vector<AudioSource*> used;
    for (int index = 0; index < 10; ++index) {
        used.push_back(sound.PlaySFX(QuietClip(5)));
        // Gives each source a different playing time. Ten steps make one second, well inside the 5
        // s clips, so no source falls free by ending.
        Mixer().Advance(0.1f);
    }
    EXPECT_EQ(std::set<AudioSource*>(used.begin(), used.end()).size(), 10u);
    // All ten are busy, so the oldest is taken over. It starts afresh and becomes the youngest,
    // which makes used[1] the next to go.
    EXPECT_EQ(sound.PlaySFX(QuietClip(5)), used[0]);
    EXPECT_FLOAT_EQ(used[0]->Volume(), 0.7f);
    EXPECT_EQ(sound.PlaySFX(QuietClip(5), 0), used[1]);
    // A volume of 0 passed with the call counts as a real value and does not fall back to the 0.7
    // set above.
    EXPECT_FLOAT_EQ(used[1]->Volume(), 0);
}

TEST_F(SoundManagerTest, AClipPathIsLoadedOnceAndAMissingOneIsTriedAgain) {
    WriteResource("Audio/Click.wav", WavFile(0.2f));
    StartRun();
    SoundManager& sound = *SoundManager::Instance();
    AudioSource* first = sound.PlaySFX("Audio/Click");
    ASSERT_NE(first, nullptr);
    // The same clip pointer shows that the second call reused the loaded clip.
    EXPECT_EQ(sound.PlaySFX("Audio/Click")->Clip(), first->Clip());
    EXPECT_EQ(sound.PlaySFX("Audio/Missing"), nullptr);
    EXPECT_EQ(sound.PlaySFX("Audio/Missing"), nullptr);
    // Two lines for two calls: a failed load is not remembered, so a resource that turns up later
    // can still be found.
    EXPECT_EQ(Logged("【音频系统】无法加载音频资源：Audio/Missing"), 2);
}

TEST_F(SoundManagerTest, MusicCrossFadesIntoANewClipAndFadesOut) {
    SoundManager& sound = *SoundManager::Instance();
    sound.SetBGMVolume(0.8f);
    const auto first = QuietClip(10);
    const auto second = QuietClip(10);
    sound.PlayBGM(first, 2);  // Nothing plays yet: at once.
    AudioSource& music = *sound.BgmPlayer();
    EXPECT_EQ(music.Clip(), first);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    // Half of the second fades the old clip out and half fades the new one in. At 0.25 s the
    // volume is halfway down from 0.8, by 0.55 s the clips have been swapped, and by 1.15 s the
    // volume is back.
    sound.PlayBGM(second, 1);
    run->Seconds(0.25f);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.05f);
    EXPECT_EQ(music.Clip(), first);
    run->Seconds(0.3f);
    EXPECT_EQ(music.Clip(), second);
    run->Seconds(0.6f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    sound.StopBGM(0.5f);
    run->Seconds(0.25f);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.05f);
    run->Seconds(0.35f);
    EXPECT_FALSE(music.IsPlaying());
    // The volume is restored after the stop; left at zero, the next music started at once would be
    // silent.
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
}

}  // namespace
}  // namespace Reelplot::Testing
