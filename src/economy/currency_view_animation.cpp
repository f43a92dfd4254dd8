/*
 * Runs the bar's timed effects as coroutines that resume frame by frame: the count, the flash with
 * its pulse, and the fades. ShowWithFade starts a fade in; for a hidden or collapsed bar its end
 * starts a wait, and the end of that wait starts the fade out, which finally turns input off. Each
 * routine empties its own handle when it finishes, so the code that restarts or stops effects can
 * tell what is still running.
 */
#include "economy/currency_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {
namespace {

float EaseOutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Fast at first and slow towards the end: t = 0.5 gives 1 - 0.25 = 0.75.
    return 1 - (1 - t) * (1 - t);
}

/// 0 → 1 → 0 as `value` goes 0 → 1 → 2, repeating.
float PingPong(float value) {
    const float phase = std::fmod(value, 2.0f);
    return phase <= 1 ? phase : 2 - phase;
}

Vector2 Lerp(Vector2 from, Vector2 to, float weight) {
    return {from.x + (to.x - from.x) * weight, from.y + (to.y - from.y) * weight};
}

}  // namespace

Routine CurrencyView::CountValue(int start, int end) {
    const float startTime = Time().time;
    currentDisplayValue = start;
    if (start != end)
        PlaySound(updateNumberSound, configuredUpdateSoundVolume);
    while (true) {
        // A duration of 0 or less gives 1 at once, which skips the count and avoids dividing by
        // zero.
        const float t = counterDuration > 0 ? std::clamp((Time().time - startTime) / counterDuration, 0.0f, 1.0f) : 1;
        if (t >= 1)
            break;
        // Worked out in double, so that end - start cannot overflow an int. Counting from 100 to
        // 200, half the duration gives 100 + 100 * 0.75 = 175.
        currentDisplayValue = static_cast<int>(start + (static_cast<double>(end) - start) * EaseOutQuad(t));
        if (currencyText)
            currencyText->SetText(FormatCurrency(currentDisplayValue));
        co_await NextFrame();
    }
    // The loop ends before it writes the last step, so the exact end value is set here.
    currentDisplayValue = end;
    if (currencyText)
        currencyText->SetText(FormatCurrency(end));
    counterRoutine = {};
}

Routine CurrencyView::FlashAndPulse(Color flashColor) {
    Transform().SetLocalScale(baseLocalScale);
    const Vector2 targetScale{baseLocalScale.x * maxScale, baseLocalScale.y * maxScale};
    float elapsed = 0;
    bool flashing = true;
    bool pulsing = true;
    while (flashing || pulsing) {
        if (flashing) {
            // A full cycle spans 2 units, so at 4 units per second one flash takes 0.5 s: k is 0.5
            // at 0.125 s, 1 at 0.25 s and 0 again at 0.5 s. The default flashDuration therefore
            // holds exactly one flash.
            const float k = PingPong(elapsed * 4);
            const Color color = normalColor + (flashColor - normalColor) * k;
            if (elapsed >= flashDuration) {
                flashing = false;
                ResetLook();
            } else {
                if (currencyText)
                    currencyText->SetColor(color);
                if (currencyIcon)
                    currencyIcon->SetColor(color);
            }
        }
        if (pulsing) {
            if (elapsed >= scaleDuration) {
                pulsing = false;
                Transform().SetLocalScale(baseLocalScale);
            } else {
                const float u = scaleDuration > 0 ? elapsed / scaleDuration : 1;
                if (u < 0.5f) {
                    // Growth slows towards the peak, and the shrinking below starts slowly and
                    // speeds up. With maxScale 1.2 and a base of 1, u = 0.25 gives weight 0.75 and
                    // scale 1.15; u = 0.75 gives weight 0.25 and 1.15 again.
                    const float weight = std::clamp(1 - (1 - 2 * u) * (1 - 2 * u), 0.0f, 1.0f);
                    Transform().SetLocalScale(Lerp(baseLocalScale, targetScale, weight));
                } else {
                    const float weight = std::min((2 * (u - 0.5f)) * (2 * (u - 0.5f)), 1.0f);
                    Transform().SetLocalScale(Lerp(targetScale, baseLocalScale, weight));
                }
            }
        }
        if (!flashing && !pulsing)
            break;
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    ResetLook();
    Transform().SetLocalScale(baseLocalScale);
    animationRoutine = {};
}

void CurrencyView::ResetLook() {
    if (currencyText)
        currencyText->SetColor(normalColor);
    if (currencyIcon)
        currencyIcon->SetColor(normalColor);
}

void CurrencyView::ShowWithFade() {
    if (!Object().ActiveInHierarchy())
        return;
    if (fadeRoutine)
        StopRoutine(fadeRoutine);
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(true);
    fadeRoutine = StartRoutine(Fade(0, 1, FadeEnd::FadeOutLater));
}

Routine CurrencyView::Fade(float from, float to, FadeEnd end) {
    float elapsed = 0;
    // With a fadeDuration of 0 or less the loop is skipped, so nothing is divided by it and the
    // final alpha is set at once.
    while (elapsed < fadeDuration) {
        elapsed += Time().deltaTime;
        if (canvasGroup)
            canvasGroup->SetAlpha(from + (to - from) * std::min(elapsed / fadeDuration, 1.0f));
        co_await NextFrame();
    }
    if (canvasGroup)
        canvasGroup->SetAlpha(to);
    // Emptied before the wait is started, so that FadeOutLater does not take this finished fade
    // for a running one.
    fadeRoutine = {};
    if (end == FadeEnd::FadeOutLater && (hideByDefault || storyCurrencyBarCollapsedByHandler))
        RestartDelayedFadeOut();
    if (end == FadeEnd::StopTakingTaps && canvasGroup) {
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetInteractable(false);
    }
}

void CurrencyView::RestartDelayedFadeOut() {
    if (fadeOutRoutine)
        StopRoutine(fadeOutRoutine);
    // Starting over gives the bar its full fadeOutDelay after the latest completed fade in.
    fadeOutRoutine = StartRoutine(FadeOutLater());
}

Routine CurrencyView::FadeOutLater() {
    co_await WaitSeconds(fadeOutDelay);
    if (fadeRoutine)
        StopRoutine(fadeRoutine);
    // The fading out is the bar's running fade, so a change meanwhile stops it and fades the bar back in.
    fadeRoutine = StartRoutine(Fade(1, 0, FadeEnd::StopTakingTaps));
    fadeOutRoutine = {};
}

}  // namespace Reelplot
