/*
 * Animates one toast: `Awake` styles it, hides it and notes its resting place, which the manager
 * may move before `ShowMessage` starts the sequence. At its end the toast leaves the manager's
 * list and destroys its object. Pausing holds that sequence, and resuming continues it from the
 * same point.
 */
#include "ui/common/toast.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "foundation/single_instance.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

void Toast::Awake() {
    if (!canvasGroup)
        canvasGroup = GetComponent<CanvasGroup>();
    rectTransform = &Transform();
    if (Graphic* panel = background.Get())
        panel->SetColor(backgroundColor);
    if (Text* text = messageText.Get()) {
        text->SetColor(textColor);
        text->SetFontSize(static_cast<float>(fontSize));
        // The fitter makes the text box follow the message; one already on the template is kept
        // with its own settings.
        if (!text->GetComponent<ContentSizeFitter>()) {
            ContentSizeFitter& fitter = text->Object().AddComponent<ContentSizeFitter>();
            fitter.SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
            fitter.SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
        }
    }
    originalPosition = Transform().AnchoredPosition();
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void Toast::OnDestroy() {
    currentSequence.Kill(false);
    // Also covers a toast destroyed before its sequence ended.
    if (ToastManager* manager = SingleInstance<ToastManager>::Registered())
        manager->UnregisterToast(this);
}

void Toast::ShowMessage(const std::string& message) {
    if (Text* text = messageText.Get())
        text->SetText(message);
    // Placed below its rest first: resting at 0 with a `moveDistance` of 100, it starts at -100.
    Transform().SetAnchoredPosition(originalPosition - Vector2{0, moveDistance});
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    currentSequence.Kill(false);

    // By default 0.3 s of rising and fading in together, 2 s of rest and 0.5 s of fading out: 2.8
    // s in all.
    Tween sequence = MakeSequence();
    sequence.Append(MoveAnchored(Transform(), originalPosition, showDuration).SetEase(showEase));
    if (CanvasGroup* group = canvasGroup.Get()) {
        sequence.Join(FadeAlpha(*group, 1, showDuration));
        sequence.AppendInterval(stayDuration);
        sequence.Append(FadeAlpha(*group, 0, fadeDuration).SetEase(fadeEase));
    } else {
        // Without a group nothing can fade, so the wait takes in the fade time and the toast lasts
        // equally long.
        sequence.AppendInterval(stayDuration + fadeDuration);
    }
    // The callback holds a handle, since the toast may be gone by the time it runs.
    Handle<Toast> self(this);
    sequence.SetTarget(this).OnComplete([self] {
        if (!self)
            return;
        if (ToastManager* manager = SingleInstance<ToastManager>::Registered())
            manager->UnregisterToast(self.Get());
        Destroy(&self->Object());
    });
    currentSequence = sequence;
}

void Toast::PauseAnimation() {
    // A second pause in a row does nothing, so overlapping pause signals do no harm.
    if (isPaused || !currentSequence.IsActive())
        return;
    isPaused = true;
    pausedTime = currentSequence.Elapsed(true);
    currentSequence.Pause();
}

void Toast::ResumeAnimation() {
    if (!isPaused || !currentSequence.IsActive())
        return;
    isPaused = false;
    currentSequence.Play();
}

}  // namespace Reelplot
