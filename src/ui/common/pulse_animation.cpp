/*
 * Tweens its own local scale up to a peak and back for as long as it is enabled.
 */
#include "ui/common/pulse_animation.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"

namespace Reelplot {

void PulseAnimation::OnEnable() {
    Handle<RectTransform> target(Transform());
    target->SetLocalScale({1, 1});
    // A Yoyo loop is one leg, up or back, so each gets half the beat: 0.55 s of 1.1 s.
    TweenTo<Vector2>(
        target, [target] { return target->LocalScale(); }, [target](Vector2 scale) { target->SetLocalScale(scale); },
        Vector2{peakScale, peakScale}, beatSeconds / 2)
        .SetEase(Ease::InOutQuad)
        .SetUnscaled()
        .SetLoops(-1, LoopType::Yoyo);
}

void PulseAnimation::OnDisable() {
    KillTweensOf(&Transform());
    Transform().SetLocalScale({1, 1});
}

}  // namespace Reelplot
