/*
 * Runs a tip's fade on its canvas group: Show sets the text and activates the object, OnEnable
 * starts the sequence, and its completion calls Hide, which deactivates the object again.
 */
#include "ui/common/common_tip.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

void CommonTip::Awake() {
    if (!canvasGroup)
        canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
}

void CommonTip::OnEnable() {
    StartFadeAnimation();
}

void CommonTip::OnDisable() {
    StopAllAnimations();
}

void CommonTip::OnDestroy() {
    StopAllAnimations();
}

void CommonTip::Show(const std::string& message) {
    if (Text* text = tipText.Get())
        text->SetText(message);
    Object().SetActive(true);
}

void CommonTip::Hide() {
    StopAllAnimations();
    Object().SetActive(false);
}

void CommonTip::StartFadeAnimation() {
    StopAllAnimations();
    CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    // A finished run left the alpha at 0.
    group->SetAlpha(1);
    currentSequence = MakeSequence();
    // With the defaults: down to 0.3 and back in 1 s, 2 s at full alpha, then 0.5 s down to 0, so
    // 3.5 s in all.
    currentSequence.Append(FadeAlpha(*group, minAlpha, fadeTime))
        .Append(FadeAlpha(*group, 1, fadeTime))
        .AppendInterval(stayDuration)
        .Append(FadeAlpha(*group, 0, fadeTime));
    // The callback holds a handle, not a bare pointer, so it does nothing if the tip is gone by
    // then.
    Handle<CommonTip> self(this);
    currentSequence.SetTarget(this).OnComplete([self] {
        if (self)
            self->Hide();
    });
}

void CommonTip::StopAllAnimations() {
    currentSequence.Kill(false);
}

}  // namespace Reelplot
