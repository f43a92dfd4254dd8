/*
 * Animates a card with a drop followed by a two-step pulse. Awake records the resting position and
 * scale once, OnEnable and TriggerAnimation start PlacementRoutine unless isAnimating is set, and
 * OnDisable cuts it short and puts the card back. A later move of the card is not picked up, since
 * each run ends at the recorded values.
 */
#include "ui/common/card_placement_animation.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// How far above its place the card starts.
constexpr float DropHeight = 500;

}  // namespace

void CardPlacementAnimation::Awake() {
    originalPosition = Transform().AnchoredPosition();
    originalScale = Transform().LocalScale();
}

void CardPlacementAnimation::OnEnable() {
    if (!isAnimating)
        StartRoutine(PlacementRoutine());
}

void CardPlacementAnimation::OnDisable() {
    // A stopped routine leaves the card in mid-air and isAnimating set, which would keep OnEnable
    // from playing again.
    StopAllRoutines();
    Transform().SetAnchoredPosition(originalPosition);
    Transform().SetLocalScale(originalScale);
    isAnimating = false;
}

void CardPlacementAnimation::TriggerAnimation() {
    if (!isAnimating)
        StartRoutine(PlacementRoutine());
}

float CardPlacementAnimation::CurveAt(const Curve& curve, float elapsed, float duration) {
    const float t = duration > 0 ? elapsed / duration : 1;
    // An empty curve means linear progress; the clamp cuts off a curve that overshoots.
    return std::clamp(curve ? curve(t) : t, 0.0f, 1.0f);
}

/// Each phase shows its start value in its first frame: the curve is read before the frame's time is added.
Routine CardPlacementAnimation::PlacementRoutine() {
    isAnimating = true;
    RectTransform& rect = Transform();
    const Vector2 dropStart = originalPosition + Vector2{0, DropHeight};
    rect.SetAnchoredPosition(dropStart);
    rect.SetLocalScale({startScale, startScale});
    for (float elapsed = 0; elapsed < moveDuration; elapsed += Time().deltaTime) {
        // With the defaults, 0.25 s into the drop the curve gives 0.5, so the card is 250 above
        // its place.
        rect.SetAnchoredPosition(dropStart +
                                 (originalPosition - dropStart) * CurveAt(moveCurve, elapsed, moveDuration));
        co_await NextFrame();
    }
    rect.SetAnchoredPosition(originalPosition);
    // For a card of scale 1 the defaults go from 0.8 to 1.2 in 0.3 s, then to 1 in 0.15 s.
    co_await ScaleTo(originalScale * targetScale, scaleDuration);
    co_await ScaleTo(originalScale, scaleDuration / 2);
    // The loop in ScaleTo ends without setting its end value, so the exact scale is set here.
    rect.SetLocalScale(originalScale);
    isAnimating = false;
}

Routine CardPlacementAnimation::ScaleTo(Vector2 end, float duration) {
    RectTransform& rect = Transform();
    const Vector2 start = rect.LocalScale();
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        rect.SetLocalScale(start + (end - start) * CurveAt(scaleCurve, elapsed, duration));
        co_await NextFrame();
    }
}

}  // namespace Reelplot
