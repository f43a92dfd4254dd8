/*
 * Checks what a button click sets off under different settings: a sound on the effect's own audio
 * source, then a vibration recorded by the device layer. Each test builds the component, calls it
 * as a click would and counts playing clips, vibrations and warnings. The vibration depends on a
 * clip having been found to play.
 */
#include "engine/media/audio_source.h"
#include "engine/platform/device.h"
#include "sounds.h"
#include "ui/common/button_sound_effect.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

class ButtonSoundEffectTest : public UiCommonRun {
protected:
    ButtonSoundEffect& Effect() { return GameObject::Create("ButtonSE").AddComponent<ButtonSoundEffect>(); }

    // An effect that has no audio source yet counts as playing nothing, so this can be asked at
    // any point.
    static int Playing(const ButtonSoundEffect& effect) {
        const AudioSource* source = effect.GetComponent<AudioSource>();
        return source ? static_cast<int>(source->PlayingClips().size()) : 0;
    }
};

TEST_F(ButtonSoundEffectTest, WithTheButtonSoundOffAClickDoesNothing) {
    ButtonSoundEffect& effect = Effect();
    EXPECT_EQ(ButtonSoundEffect::Instance(), &effect);
    effect.PlayOnce();
    EXPECT_EQ(Playing(effect), 0);
    EXPECT_EQ(Device::VibrationCount(), 0);
}

TEST_F(ButtonSoundEffectTest, TheConfiguredClickPlaysThenTheButtonVibrates) {
    WriteResource("GameProduceFiles/Audio/click.wav", WavFile(0.5f));
    UseFuncConfig({{"直接进入游戏", {"是"}},
                   {"打字音效", {"是"}},
                   {"按钮音效", {"是", "GameProduceFiles/Audio/click.wav", "0.3"}},
                   {"按钮震动", {"是", "40", "60"}}});
    ButtonSoundEffect& effect = Effect();
    effect.PlayOnce();
    ASSERT_EQ(Playing(effect), 1);
    // The half-second length identifies the clip as the file written above.
    EXPECT_FLOAT_EQ(effect.GetComponent<AudioSource>()->PlayingClips()[0]->Length(), 0.5f);
    ASSERT_TRUE(Device::LastVibration());
    // The duration comes from the third value of the vibration row, not from the 40 before it.
    EXPECT_EQ(Device::LastVibration()->milliseconds, 60);
}

// The settings name a clip that does not exist. The warning comes once per click, not once per
// effect, and although vibration is switched on it stays out as well.
TEST_F(ButtonSoundEffectTest, WithoutAnyClipEachClickWarnsAndNothingFollows) {
    UseFuncConfig({{"直接进入游戏", {"是"}},
                   {"打字音效", {"是"}},
                   {"按钮音效", {"是", "GameProduceFiles/Audio/none", "1"}},
                   {"按钮震动", {"是", "40", "60"}}});
    ButtonSoundEffect& effect = Effect();
    effect.PlayOnce();
    effect.PlayOnce();
    EXPECT_EQ(Logged("ButtonSoundEffect：没有可用的按钮音效可播放"), 2);
    EXPECT_EQ(Device::VibrationCount(), 0);

    // A clip of the scene's own is the fallback once the cached choice is forgotten.
    effect.externalFallbackClip = QuietClip(2);
    effect.ResetCachedConfig();
    effect.PlayOnce();
    EXPECT_EQ(Playing(effect), 1);
    // Still 1 in total: the two silent clicks added none.
    EXPECT_EQ(Device::VibrationCount(), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
