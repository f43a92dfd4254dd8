/*
 * Builds tweens for common interface properties by giving `TweenTo` a target, a getter, a setter,
 * an end value and a duration. The lambdas hold a handle by value, because they run after the
 * function and its reference parameter are gone.
 */
#include "ui/common/ui_tweens.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"

namespace Reelplot {

Tween FadeAlpha(CanvasGroup& group, float end, float duration) {
    Handle<CanvasGroup> target(group);
    return TweenTo<float>(
        target, [target] { return target->Alpha(); }, [target](float alpha) { target->SetAlpha(alpha); }, end,
        duration);
}

// Writes both axes at each step, so it would fight with a single-axis tween running on the same
// rectangle.
Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<Vector2>(
        target, [target] { return target->AnchoredPosition(); },
        [target](Vector2 position) { target->SetAnchoredPosition(position); }, end, duration);
}

Tween MoveAnchoredX(RectTransform& rect, float end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<float>(
        target, [target] { return target->AnchoredPosition().x; },
        [target](float x) {
            // Reads y afresh at each step instead of remembering it, so a `MoveAnchoredY` on the
            // same rectangle can run at the same time.
            target->SetAnchoredPosition({x, target->AnchoredPosition().y});
        },
        end, duration);
}

Tween MoveAnchoredY(RectTransform& rect, float end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<float>(
        target, [target] { return target->AnchoredPosition().y; },
        [target](float y) {
            // The counterpart for x: a horizontal move in progress is kept.
            target->SetAnchoredPosition({target->AnchoredPosition().x, y});
        },
        end, duration);
}

Tween ScaleLocal(RectTransform& rect, Vector2 end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<Vector2>(
        target, [target] { return target->LocalScale(); }, [target](Vector2 scale) { target->SetLocalScale(scale); },
        end, duration);
}

}  // namespace Reelplot
