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

/// A single message that rises, stays and sinks away, then destroys its object. Placed by a scene.
class ToastView : public Component {
public:
    Handle<CanvasGroup> canvasGroup;
    Handle<Text> messageText;
    Handle<RectTransform> rectTransform;
    float showDuration = 0.3f;
    /// Counts only towards `totalDuration`: `Show` stays for its own duration.
    float stayDuration = 2;
    float hideDuration = 0.3f;
    float moveDistance = 50;

    void Show(const std::string& message, float duration = 2);
    float TotalDuration() const { return totalDuration; }

    void Awake() override;

private:
    float totalDuration = 0;
    Tween sequence;
};

}  // namespace Reelplot
