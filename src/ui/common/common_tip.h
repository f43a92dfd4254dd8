#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

#include <string>

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

/// A one-line tip that pulses once, stays and fades out, each time it becomes active.
class CommonTip : public Component {
public:
    Handle<Text> tipText;
    float fadeTime = 0.5f;
    float stayDuration = 2;
    float minAlpha = 0.3f;
    Handle<CanvasGroup> canvasGroup;

    /// A tip already showing takes the new text and keeps its running animation.
    void Show(const std::string& message);
    void Hide();
    void StartFadeAnimation();
    void StopAllAnimations();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween currentSequence;
};

}  // namespace Reelplot
