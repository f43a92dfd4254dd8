/*
 * Shows a message on a view that rises and fades in, waits, sinks back while fading out and then
 * destroys its own object. `Awake` hides the view, and each `Show` resets it and builds the whole
 * sequence afresh.
 */
#include "ui/common/toast_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

void ToastView::Awake() {
    if (!rectTransform)
        rectTransform = &Transform();
    totalDuration = showDuration + stayDuration + hideDuration;
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    Object().SetActive(false);
}

void ToastView::Show(const std::string& message, float duration) {
    if (message.empty())
        return;
    if (Text* text = messageText.Get())
        text->SetText(message);
    // Position and alpha are reset because an earlier showing may have been cut off halfway.
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    if (RectTransform* rect = rectTransform.Get())
        rect->SetAnchoredPosition({0, 0});
    Object().SetActive(true);

    // The running sequence is dropped first, so that its end does not destroy the view under the
    // new message.
    sequence.Kill(false);
    sequence = MakeSequence();
    CanvasGroup* group = canvasGroup.Get();
    RectTransform* rect = rectTransform.Get();
    // Without a group an equally long wait stands in for the fade, so the movement joined to it
    // keeps its timing.
    if (group)
        sequence.Append(FadeAlpha(*group, 1, showDuration));
    else
        sequence.AppendInterval(showDuration);
    if (rect)
        sequence.Join(MoveAnchoredY(*rect, moveDistance, showDuration).SetEase(Ease::OutBack));
    // The wait is the caller's `duration`, on top of the times for showing and hiding.
    sequence.AppendInterval(duration);
    if (group)
        sequence.Append(FadeAlpha(*group, 0, hideDuration));
    else
        sequence.AppendInterval(hideDuration);
    if (rect)
        sequence.Join(MoveAnchoredY(*rect, 0, hideDuration).SetEase(Ease::InBack));
    Handle<ToastView> self(this);
    sequence.SetTarget(this).OnComplete([self] {
        if (self)
            Destroy(&self->Object());
    });
}

}  // namespace Reelplot
