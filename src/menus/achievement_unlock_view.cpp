/*
 * Slides an unlock popup in, holds it, slides it out and destroys its object. InitLayout has to
 * run before Show, because it computes the two positions and fills the handles that PlayAnim works
 * with. With the default durations the whole run takes about 2.8 seconds.
 */
#include "menus/achievement_unlock_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr float RestBelowAnchor = 20;
constexpr float StartAboveAnchor = 100;

Vector2 Lerp(Vector2 from, Vector2 to, float k) {
    return from + (to - from) * k;
}

}  // namespace

void AchievementUnlockView::InitLayout() {
    if (!rectTransform)
        rectTransform = &Object().Transform();
    if (!canvasGroup)
        canvasGroup = GetComponent<CanvasGroup>();
    const float height = rectTransform->SizeDelta().y;
    // A popup 100 units high rests at y -70 and starts at y 200.
    onScreenPos = {0, -(height * 0.5f) - RestBelowAnchor};
    offScreenPos = {0, height + StartAboveAnchor};
    rectTransform->SetAnchoredPosition(offScreenPos);
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void AchievementUnlockView::Show(const AchievementData& data, SpriteRef icon) {
    if (Image* image = iconImage.Get(); image && icon)
        image->SetSprite(*icon);
    if (Text* title = titleText.Get())
        title->SetText("解锁成就：" + data.title);
    StartRoutine(PlayAnim());
}

Routine AchievementUnlockView::PlayAnim() {
    const auto place = [this](Vector2 position) {
        if (RectTransform* rect = rectTransform.Get())
            rect->SetAnchoredPosition(position);
    };
    const auto alpha = [this](float value) {
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(value);
    };
    alpha(1);
    float t = 0;
    while (t < slideDuration) {
        t += Time().deltaTime;
        // Time is added before the position is computed, so the last step can overshoot: 0.45 of
        // 0.4 seconds would give 1.125 and is clamped to 1.
        place(Lerp(offScreenPos, onScreenPos, std::clamp(t / slideDuration, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    // Also covers a slide duration of zero, where the loop, and with it the division, is skipped.
    place(onScreenPos);
    co_await WaitSeconds(showDuration);
    t = 0;
    while (t < slideDuration) {
        t += Time().deltaTime;
        const float k = std::clamp(t / slideDuration, 0.0f, 1.0f);
        place(Lerp(onScreenPos, offScreenPos, k));
        // The fade shares the slide's progress, so a quarter of the way out the alpha is 0.75.
        alpha(1 - k);
        co_await NextFrame();
    }
    alpha(0);
    Destroy(&Object());
}

}  // namespace Reelplot
