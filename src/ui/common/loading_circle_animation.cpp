/*
 * Runs an endless rotation tween on its own rectangle between enable and disable.
 */
#include "ui/common/loading_circle_animation.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"

namespace Reelplot {

namespace {

constexpr float TurnSeconds = 1;

}  // namespace

void LoadingCircleAnimation::OnEnable() {
    Handle<RectTransform> target(Transform());
    // Linear easing keeps the speed even through each restart; an ease that slows at its ends
    // would make the circle hesitate once a turn.
    TweenTo<float>(
        target, [target] { return target->Rotation(); }, [target](float degrees) { target->SetRotation(degrees); },
        -360.0f, TurnSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void LoadingCircleAnimation::OnDisable() {
    KillTweensOf(&Transform());
}

}  // namespace Reelplot
