/*
 * Checks tweens and sequences by running game time and reading the value they move. The fader's
 * getter and setter work on a plain float, and the fader is also the target whose destruction ends
 * its tweens. Values in mid-flight are compared with a tolerance because time advances in whole
 * frames, while end values must be exact.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/tween.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

using Testing::EngineRun;

struct Fader : Component {
    float alpha = 1;
    Tween FadeTo(float end, float seconds) {
        return TweenTo<float>(
            this, [this] { return alpha; }, [this](float value) { alpha = value; }, end, seconds);
    }
};

class Tweens : public ::testing::Test {
protected:
    EngineRun run;
    Fader& fader = GameObject::Create("Fader").AddComponent<Fader>();
};

TEST_F(Tweens, ASequenceMovesJoinsPausesAndCompletes) {
    bool completed = false;
    Tween sequence = MakeSequence();
    // The parts last 0.5, 1 and 0.5 seconds, 2 in all. At 0.25 the linear fade is half done; the
    // pause adds nothing, and 1.8 more seconds reach 2.05, past the end.
    sequence.Append(fader.FadeTo(0, 0.5f).SetEase(Ease::Linear)).AppendInterval(1).Append(fader.FadeTo(1, 0.5f));
    sequence.OnComplete([&completed] { completed = true; });
    run.Seconds(0.25f);
    EXPECT_NEAR(fader.alpha, 0.5f, 0.02f);
    sequence.Pause();
    run.Seconds(1);
    EXPECT_NEAR(fader.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(sequence.Elapsed(), 0.25f, 0.02f);
    sequence.Play();
    run.Seconds(1.8f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(fader.alpha, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweens, ATweenEndsSilentlyWithItsTargetAndOutlivesDeactivation) {
    bool completed = false;
    fader.FadeTo(0, 1).OnComplete([&completed] { completed = true; });
    fader.Object().SetActive(false);
    run.Seconds(0.5f);
    EXPECT_LT(fader.alpha, 1) << "deactivation does not stop a tween";
    DestroyImmediate(&fader.Object());
    run.Seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(Tweens, KillingByTargetSkipsCompletionUnlessAskedFor) {
    int completions = 0;
    fader.FadeTo(0, 1).OnComplete([&completions] { ++completions; });
    EXPECT_EQ(KillTweensOf(&fader), 1);
    fader.FadeTo(0, 1).OnComplete([&completions] { ++completions; });
    // Passing true finishes the tween first: the value jumps to its end, 0, and the callback runs.
    // The earlier kill ran none, so the count is 1.
    KillTweensOf(&fader, true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(fader.alpha, 0);
}

TEST_F(Tweens, LoopsYoyoAndTheDefaultEaseIsOutQuad) {
    // One loop fades from 1 to 0 and the next goes back, so the value is 1 again after 2 seconds.
    // Halfway through the first, OutQuad has covered 0.75 of the way, leaving about 0.25.
    Tween tween = fader.FadeTo(0, 1).SetLoops(2, LoopType::Yoyo);
    run.Seconds(0.5f);
    EXPECT_NEAR(fader.alpha, 1 - Evaluate(Ease::OutQuad, 0.5f), 0.02f);
    run.Seconds(1.6f);
    EXPECT_FLOAT_EQ(fader.alpha, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, ADelayedCallAndStoppingEveryTween) {
    int calls = 0;
    DelayedCall(0.5f, [&calls] { ++calls; });
    // Long enough to be still active after 0.6 seconds, so that KillAllTweens has something to
    // stop.
    fader.FadeTo(0, 5);
    run.Seconds(0.6f);
    EXPECT_EQ(calls, 1);
    KillAllTweens();
    EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(Tweens, AThrowingSetterOrCallbackIsLoggedAndTheFrameGoesOn) {
    const Handle<Fader> gone = GameObject::Create("Gone").AddComponent<Fader>();
    DestroyImmediate(&gone->Object());
    // Bound to a live target, but reaching for a dead one: the null handle throws.
    Tween throwing = TweenTo<float>(
        &fader, [] { return 0.0f; }, [gone](float value) { gone->alpha = value; }, 1, 1);
    // Not derived from std::exception, so a handler for that type alone would let it through and
    // out of the frame.
    struct Odd {};
    DelayedCall(0.1f, [] { throw Odd(); });
    Tween healthy = fader.FadeTo(0, 0.5f);
    EXPECT_NO_THROW(run.Seconds(0.25f));
    // A setter that throws ends its own tween, while the healthy one is halfway through its 0.5
    // seconds and still playing.
    EXPECT_FALSE(throwing.IsActive());
    EXPECT_TRUE(healthy.IsPlaying());
    EXPECT_LT(fader.alpha, 1);
}

}  // namespace
}  // namespace Reelplot
