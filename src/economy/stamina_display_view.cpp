/*
 * Shows the stamina as a number and a bar, animating from the old value to the new one.
 * `StaminaManager` drives it through `OnStaminaChanged`: `UpdateStamina` records the value and
 * either draws at once or starts a tween whose steps call `Draw` and the scroll sound. A display
 * hidden by default also runs a fade routine that shows it briefly and hides it again.
 * `subscribed` keeps `OnEnable`, `Start` and `OnDisable` agreed on whether the event is being
 * followed.
 */
#include "economy/stamina_display_view.h"

#include "economy/stamina_manager.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Reelplot {

void StaminaDisplayView::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    // A source assigned in the scene is left as set up; one found or added here is kept from
    // playing by itself.
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
        if (!audioSource)
            audioSource = &Object().AddComponent<AudioSource>();
        audioSource->SetPlayOnAwake(false);
    }
    canvasGroup->SetAlpha(hideByDefault ? 0 : 1);
    // A hidden display must not catch clicks meant for what lies beneath it.
    canvasGroup->SetBlocksRaycasts(!hideByDefault);
}

void StaminaDisplayView::OnEnable() {
    StaminaManager* manager = StaminaManager::Instance();
    if (!manager)
        return;
    manager->OnStaminaChanged.Add(this, &StaminaDisplayView::UpdateStamina);
    subscribed = true;
    // Catches up with changes raised while the display was disabled and not listening.
    UpdateStamina(manager->GetCurrentStamina());
}

// A display enabled before the manager came up follows it from here.
void StaminaDisplayView::Start() {
    StaminaManager* manager = StaminaManager::Instance();
    if (!manager)
        return;
    // `OnEnable` has usually subscribed already; adding a second time could run each update twice.
    if (!subscribed) {
        manager->OnStaminaChanged.Add(this, &StaminaDisplayView::UpdateStamina);
        subscribed = true;
    }
    maxValue = manager->GetMaxStamina();
    UpdateStamina(manager->GetCurrentStamina());
}

void StaminaDisplayView::OnDisable() {
    if (!subscribed)
        return;
    if (StaminaManager* manager = StaminaManager::Instance())
        manager->OnStaminaChanged.Remove(this, &StaminaDisplayView::UpdateStamina);
    subscribed = false;
}

void StaminaDisplayView::OnDestroy() {
    fillTween.Kill();
    textTween.Kill();
}

// The first value is shown as it is; later changes roll the number and slide the bar, and a hidden display shows
// itself for a moment.
void StaminaDisplayView::UpdateStamina(int newValue) {
    if (StaminaManager* manager = StaminaManager::Instance())
        maxValue = manager->GetMaxStamina();
    const int previous = currentValue;
    currentValue = newValue;
    // The cast avoids integer division: 30 of 100 gives 0.3, not 0. Values outside the range are
    // clamped, and a maximum of 0 gives an empty bar.
    const float target = maxValue > 0 ? std::clamp(static_cast<float>(newValue) / maxValue, 0.0f, 1.0f) : 0;
    if (!shownOnce || !Object().ActiveInHierarchy() || updateDuration <= 0) {
        shownOnce = true;
        Draw(static_cast<float>(newValue), target);
        return;
    }
    // `OnEnable` and `Start` can both pass the same value; the repeat neither rolls nor fades the
    // display in.
    if (previous == newValue)
        return;
    // A change during a roll replaces it and starts from the last target, not from the number on
    // screen: after 50 to 40, a change to 30 rolls from 40.
    fillTween.Kill();
    textTween.Kill();
    const float startFill = maxValue > 0 ? std::clamp(static_cast<float>(previous) / maxValue, 0.0f, 1.0f) : 0;
    const auto from = static_cast<float>(previous);
    const auto to = static_cast<float>(newValue);
    // The tween holds a handle, not `this`, so a step that runs after the view is gone does
    // nothing.
    Handle<StaminaDisplayView> self(this);
    textTween = MakeTween(self, updateDuration, {}, [self, from, to, startFill, target](float progress) {
                    if (!self)
                        return;
                    // Number and bar share one progress value, so they stay together. From 40 to
                    // 60 of 100, progress 0.5 draws 50 and 0.5.
                    self->Draw(from + (to - from) * progress, startFill + (target - startFill) * progress);
                    self->PlayScrollSound();
                }).SetEase(updateEase);
    if (hideByDefault)
        ShowWithFade();
}

void StaminaDisplayView::Draw(float value, float fill) {
    if (staminaText) {
        const auto shown = static_cast<int>(std::lround(value));
        // The format is known just at run time, hence `fmt::runtime`. {0} is the value and {1} the
        // maximum; a malformed format throws.
        staminaText->SetText(fmt::format(fmt::runtime(textFormat), shown, maxValue));
    }
    if (fillImage) {
        fillImage->SetFillAmount(fill);
        fillImage->SetColor(GetStaminaColor(fill));
    }
    if (warningIcon)
        warningIcon->SetActive(fill <= warningThreshold);
}

Color StaminaDisplayView::GetStaminaColor(float fill) const {
    if (fill <= warningThreshold)
        return {1, 0.3f, 0.3f, 1};
    if (fill <= 0.5f)
        return {1, 0.8f, 0.2f, 1};
    return {0.3f, 0.8f, 0.3f, 1};
}

void StaminaDisplayView::PlayScrollSound() {
    if (!numberScrollSound || !audioSource)
        return;
    const float now = Time().time;
    if (lastScrollSoundTime >= 0 && now - lastScrollSoundTime < minScrollInterval)
        return;
    lastScrollSoundTime = now;
    audioSource->PlayOneShot(numberScrollSound);
}

void StaminaDisplayView::ShowWithFade() {
    // Two fades running at once would both set the alpha, so the earlier one is stopped.
    if (fadeRoutine)
        StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine());
}

Routine StaminaDisplayView::FadeRoutine() {
    if (!canvasGroup)
        co_return;
    canvasGroup->SetBlocksRaycasts(true);
    // A `fadeDuration` of 0 skips the loop and its division, and the line after it sets the final
    // alpha. With the defaults the whole run takes about 3.5 seconds.
    for (float elapsed = 0; elapsed < fadeDuration;) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
        canvasGroup->SetAlpha(std::min(elapsed / fadeDuration, 1.0f));
    }
    canvasGroup->SetAlpha(1);
    co_await WaitSeconds(fadeOutDelay);
    for (float elapsed = 0; elapsed < fadeDuration;) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
        canvasGroup->SetAlpha(1 - std::min(elapsed / fadeDuration, 1.0f));
    }
    canvasGroup->SetAlpha(0);
    canvasGroup->SetBlocksRaycasts(false);
}

}  // namespace Reelplot
