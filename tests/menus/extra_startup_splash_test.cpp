/*
 * Runs the splash through fade-in, bar fill and fade-out, and reads its state back from the
 * panel's group and slider. Place starts a run only when there is none, so one test can put a
 * second splash into the same run while the other restarts before each splash.
 */
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "menus/extra_startup_splash.h"
#include "menus_run.h"

namespace Reelplot::Testing {
namespace {

/// The second splash: a panel with its fading group, a bar and a skip button among its children.
class ExtraSplash : public MenusRun {
protected:
    ExtraStartupSplash& Place(float duration) {
        if (!run)
            Start();
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Splash", selector);
        object.AddComponent<Engine::CanvasGroup>();
        GameObject& bar = GameObject::Create("Bar", &object);
        GameObject& fill = GameObject::Create("Fill", &bar);
        fill.AddComponent<Image>();
        bar.AddComponent<Slider>().SetFillRect(&fill.Transform());
        GameObject::Create("Skip", &object).AddComponent<Button>();
        // Added after the children. skipButton is not assigned here, so the component has to find
        // the button itself for the skip test to press it.
        ExtraStartupSplash& splash = object.AddComponent<ExtraStartupSplash>();
        splash.durationSeconds = duration;
        return splash;
    }

    static Engine::CanvasGroup& Group(ExtraStartupSplash& splash) {
        return *splash.GetComponent<Engine::CanvasGroup>();
    }
    static float Bar(ExtraStartupSplash& splash) { return splash.GetComponentInChildren<Slider>(true)->Value(); }
};

TEST_F(ExtraSplash, ItFadesInFillsItsBarInUnscaledTimeFadesOutAndShowsOnlyOnceARun) {
    ExtraStartupSplash& splash = Place(2);
    EXPECT_FLOAT_EQ(Group(splash).Alpha(), 0);
    run->Frames(1);
    EXPECT_TRUE(Group(splash).BlocksRaycasts()) << "the scene below cannot be tapped meanwhile";
    EXPECT_EQ(splash.GetComponentInChildren<Image>(true)->GetType(), Image::Type::Sliced);
    run->Seconds(0.25f);
    EXPECT_FLOAT_EQ(Group(splash).Alpha(), 1);
    Engine::Time().timeScale = 0;  // The game's pause does not hold the bar.
    run->Seconds(1);
    // One of the two seconds has gone, so 1 / 2 = 0.5; the tolerance allows a tenth of a second
    // either way.
    EXPECT_NEAR(Bar(splash), 0.5f, 0.05f);
    run->Seconds(1.5f);
    EXPECT_FLOAT_EQ(Bar(splash), 1);
    EXPECT_FLOAT_EQ(Group(splash).Alpha(), 0);
    EXPECT_FALSE(Group(splash).BlocksRaycasts());
    EXPECT_FALSE(splash.IsShowing());

    // The menu's scene loaded again in the same run: its splash stays hidden and lets taps through.
    ExtraStartupSplash& again = Place(2);
    run->Frames(2);
    EXPECT_FALSE(again.IsShowing());
    EXPECT_FLOAT_EQ(Group(again).Alpha(), 0);
    EXPECT_FALSE(Group(again).BlocksRaycasts());
}

TEST_F(ExtraSplash, ASkipDuringTheFadeInFillsTheBarAsTheFadeInEndsAndNoTimeFillsItInOneStep) {
    for (const float duration : {5.0f, 0.0f}) {
        SCOPED_TRACE(duration);
        // A splash shows once a run, so without a fresh run the second pass would find its panel
        // hidden and its bar unfilled.
        Restart();
        ExtraStartupSplash& splash = Place(duration);
        run->Frames(2);
        if (duration > 0)
            splash.skipButton->Press();
        run->Seconds(0.22f);
        // Unskipped, a five-second bar could reach at most 0.22 / 5 = 0.044 by now, so a full one
        // proves the press took effect.
        EXPECT_FLOAT_EQ(Bar(splash), 1);
        run->Seconds(0.3f);
        EXPECT_FLOAT_EQ(Group(splash).Alpha(), 0);
        EXPECT_FALSE(splash.IsShowing());
    }
}

}  // namespace
}  // namespace Reelplot::Testing
