#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/tween.h"

#include <string>

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace Engine

/// One short message that floats up, stays and fades away, then destroys itself.
class Toast : public Component {
public:
    Handle<Text> messageText;
    Handle<CanvasGroup> canvasGroup;
    /// The panel behind the text.
    Handle<Graphic> background;

    float showDuration = 0.3f;
    float stayDuration = 2;
    float fadeDuration = 0.5f;
    /// How far below its resting place the toast starts.
    float moveDistance = 100;
    Ease showEase = Ease::OutBack;
    Ease fadeEase = Ease::InQuad;
    Color backgroundColor{0, 0, 0, 0.8f};
    Color textColor{1, 1, 1, 1};
    int fontSize = 24;
    /// The inner margin the template is laid out with.
    float padding = 20;

    void ShowMessage(const std::string& message);
    void PauseAnimation();
    void ResumeAnimation();
    bool IsPaused() const { return isPaused; }
    /// Where the toast comes to rest: the template's place, unless its manager stacked it under others.
    Vector2 RestingPosition() const { return originalPosition; }
    /// Takes effect with the next `ShowMessage`.
    void SetRestingPosition(Vector2 position) { originalPosition = position; }

    void Awake() override;
    void OnDestroy() override;

private:
    Handle<RectTransform> rectTransform;
    Vector2 originalPosition;
    Tween currentSequence;
    bool isPaused = false;
    float pausedTime = 0;
};

}  // namespace Reelplot
