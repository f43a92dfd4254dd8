#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>

namespace Reelplot {

/// Drops a card into place from above and makes it pulse, each time it is shown.
class CardPlacementAnimation : public Component {
public:
    using Curve = std::function<float(float)>;

    /// Ease in and out with flat ends: 3t² − 2t³.
    static float EaseInOut(float t) { return t * t * (3 - 2 * t); }

    float moveDuration = 0.5f;
    float scaleDuration = 0.3f;
    /// The pulse's peak, relative to the card's own scale.
    float targetScale = 1.2f;
    /// The scale while it drops.
    float startScale = 0.8f;
    Curve moveCurve = EaseInOut;
    Curve scaleCurve = EaseInOut;

    /// Plays unless it is playing.
    void TriggerAnimation();
    bool IsAnimating() const { return isAnimating; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlacementRoutine();
    Routine ScaleTo(Vector2 end, float duration);
    static float CurveAt(const Curve& curve, float elapsed, float duration);

    Vector2 originalPosition;
    Vector2 originalScale{1, 1};
    bool isAnimating = false;
};

}  // namespace Reelplot
