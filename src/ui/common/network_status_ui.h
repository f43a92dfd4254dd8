#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// Covers the screen with a waiting panel while the device cannot reach the internet, polling once a second. It
/// blocks and retries nothing itself. Place it on an object other than the panel, which it hides.
class NetworkStatusUI : public Component {
public:
    Handle<CanvasGroup> statusPanel;
    Handle<Text> statusText;
    Handle<Image> loadingIcon;
    float fadeDuration = 0.5f;
    /// Degrees per second, counter-clockwise.
    float rotationSpeed = 100;
    bool isCheckingNetwork = true;

    void Start() override;
    void OnDestroy() override;

private:
    bool HasSettings() const;
    Routine CheckNetworkRoutine();
    void ShowPanel();
    void HidePanel();
    Routine FadeRoutine(float targetAlpha, bool hideWhenDone);
    Routine SpinRoutine();

    RoutineHandle fadeRoutine;
    RoutineHandle spinRoutine;
};

}  // namespace Reelplot
