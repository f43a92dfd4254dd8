/*
 * Plays a single coroutine that fades a canvas group in, fills a slider for a set time and fades
 * out again. Awake finds the widgets and puts them in their hidden, empty state, Start calls Play,
 * and Play either hides the panel or starts ShowRoutine. The click handler and the routine meet
 * only in _skipRequested, which the fill loop reads once a frame. The once-a-run flag sits in run
 * state, not in the component, so it outlasts the scene's objects.
 */
#include "menus/extra_startup_splash.h"

#include "engine/base/run_state.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// Whether a second splash has begun to show in this run; never cleared.
struct SplashLaunchState {
    bool shownThisLaunch = false;
};

// Floor for the divisor in ShowRoutine, so a scene setting of zero or less still gives a finite
// elapsed / duration.
constexpr float MinimumDurationSeconds = 0.01f;

}  // namespace

bool ExtraStartupSplash::ShownThisLaunch() {
    return RunState<SplashLaunchState>().shownThisLaunch;
}

void ExtraStartupSplash::Awake() {
    rootCanvasGroup = GetComponent<Engine::CanvasGroup>();
    progressSlider = GetComponentInChildren<Engine::Slider>(true);
    if (!skipButton)
        skipButton = GetComponentInChildren<Engine::Button>(true);
    if (!fillImage)
        if (Engine::Slider* slider = progressSlider.Get(); slider && slider->FillRect())
            fillImage = slider->FillRect()->GetComponent<Engine::Image>();

    if (Engine::Image* fill = fillImage.Get())
        fill->SetType(Engine::Image::Type::Sliced);
    if (Engine::Button* skip = skipButton.Get()) {
        skip->onClick.Remove(this, &ExtraStartupSplash::OnSkipClicked);
        skip->onClick.Add(this, &ExtraStartupSplash::OnSkipClicked);
    }

    if (Engine::CanvasGroup* group = rootCanvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    if (Engine::Slider* slider = progressSlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->SetValueWithoutNotify(0);
        slider->SetInteractable(false);
    }
}

void ExtraStartupSplash::Start() {
    Play();
}

void ExtraStartupSplash::OnDestroy() {
    if (Engine::Button* skip = skipButton.Get())
        skip->onClick.Remove(this, &ExtraStartupSplash::OnSkipClicked);
}

void ExtraStartupSplash::Play() {
    if (ShowOnlyOncePerLaunch && ShownThisLaunch()) {
        HideImmediately();
        return;
    }
    StopRoutine(_runningRoutine);
    _runningRoutine = StartRoutine(ShowRoutine());
}

void ExtraStartupSplash::HideImmediately() {
    if (Engine::CanvasGroup* group = rootCanvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void ExtraStartupSplash::OnSkipClicked() {
    _skipRequested = true;
}

Routine ExtraStartupSplash::ShowRoutine() {
    _skipRequested = false;
    // Set before the first wait, so a splash whose scene is left halfway through still counts as
    // shown.
    RunState<SplashLaunchState>().shownThisLaunch = true;
    if (Engine::CanvasGroup* group = rootCanvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    co_await Fade(0, 1, FadeInSeconds);

    const float duration = std::max(durationSeconds, MinimumDurationSeconds);
    float elapsed = 0;
    // A skip clicked during the fade-in is kept: the loop is then not entered and the bar jumps to
    // full.
    while (elapsed < duration && !_skipRequested) {
        elapsed += Engine::Time().unscaledDeltaTime;
        SetProgress(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetProgress(1);

    co_await Fade(1, 0, FadeOutSeconds);
    // The fade only brings alpha to 0; this also gives up raycasts, so the invisible panel does
    // not swallow clicks meant for what lies below.
    HideImmediately();
    _runningRoutine = {};
}

Routine ExtraStartupSplash::Fade(float from, float to, float duration) {
    const Handle<Engine::CanvasGroup> group = rootCanvasGroup;
    if (!group)
        co_return;
    if (duration <= 0) {
        group->SetAlpha(to);
        co_return;
    }
    float elapsed = 0;
    // The handle is tested again after each wait, because the canvas group may be destroyed while
    // the routine is suspended.
    while (group && elapsed < duration) {
        elapsed += Engine::Time().unscaledDeltaTime;
        // Fading out over 0.2 s, an elapsed 0.1 gives 1 + (0 - 1) * 0.5 = 0.5; the clamp keeps a
        // long frame from overshooting.
        group->SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    if (group)
        group->SetAlpha(to);
}

void ExtraStartupSplash::SetProgress(float value) {
    if (Engine::Slider* slider = progressSlider.Get())
        slider->SetValueWithoutNotify(value);
}

}  // namespace Reelplot
