#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
}  // namespace Engine

/// A second splash placed in a scene: a full-screen panel that fades in, fills its bar over `durationSeconds` (or
/// until skipped), fades out and stays hidden. It shows at most once a run; loading its scene again hides it at
/// once. It starts by itself, in unscaled time.
class ExtraStartupSplash : public Component {
public:
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr float FadeOutSeconds = 0.2f;
    static constexpr bool ShowOnlyOncePerLaunch = true;

    // Scene settings.
    /// By default the first button among the children.
    Handle<Engine::Button> skipButton;
    /// By default the image on the slider's fill.
    Handle<Engine::Image> fillImage;
    float durationSeconds = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Shows the panel, unless it was shown in this run: then it hides it at once.
    void Play();
    void HideImmediately();
    void OnSkipClicked();

    bool IsShowing() const { return _runningRoutine.IsRunning(); }
    /// Whether a splash has begun to show in this run.
    static bool ShownThisLaunch();

private:
    Routine ShowRoutine();
    Routine Fade(float from, float to, float duration);
    void SetProgress(float value);

    Handle<Engine::CanvasGroup> rootCanvasGroup;
    Handle<Engine::Slider> progressSlider;
    bool _skipRequested = false;
    RoutineHandle _runningRoutine;
};

}  // namespace Reelplot
