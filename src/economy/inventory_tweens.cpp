/*
 * Builds tweens that scale a rect or recolour a graphic. Each captures its target as a handle and
 * reads the starting value in a callback instead of at the call.
 */
#include "economy/inventory_tweens.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace Reelplot {
namespace {

// Returns 0 at t = 0 and 1 at t = 1, passing 1 in between: with overshoot 1.7 and t = 0.6, u is
// -0.4 and the result about 1.1.
float OutBack(float t, float overshoot) {
    const float u = t - 1;
    return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
}

}  // namespace

Tween ScaleTo(RectTransform& rect, float end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<float>(
        target, [target] { return target->LocalScale().x; },
        [target](float scale) {
            target->SetLocalScale({scale, scale});
        },
        end, duration);
}

Tween ScaleToOutBack(RectTransform& rect, float end, float duration, float overshoot) {
    Handle<RectTransform> target(rect);
    // Shared by both callbacks, so it must outlive this function.
    auto from = std::make_shared<float>();
    Tween tween = MakeTween(
        target, duration, [target, from] { *from = target->LocalScale().x; },
        [target, from, end, overshoot](float t) {
            const float scale = *from + (end - *from) * OutBack(t, overshoot);
            target->SetLocalScale({scale, scale});
        });
    // OutBack already shapes t; another ease would bend it twice.
    tween.SetEase(Ease::Linear);
    return tween;
}

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    Handle<Graphic> target(graphic);
    auto from = std::make_shared<Color>();
    return MakeTween(
        target, duration, [target, from] { *from = target->GetColor(); },
        [target, from, end](float t) {
            target->SetColor({from->r + (end.r - from->r) * t, from->g + (end.g - from->g) * t,
                              from->b + (end.b - from->b) * t, from->a + (end.a - from->a) * t});
        });
}

}  // namespace Reelplot
