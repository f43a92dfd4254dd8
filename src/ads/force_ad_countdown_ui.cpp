/*
 * Shows a countdown panel while the time left is at or below a threshold and hides it when more
 * time remains. The caller drives it through UpdateCountdown, which switches isShowing through
 * ShowUI and HideUI before it refreshes the text and bar. Both switches fade through one shared
 * tween handle.
 */
#include "ads/force_ad_countdown_ui.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reelplot {

void ForceAdCountdownUI::Awake() {
    if (!canvasGroup)
        canvasGroup = GetComponent<CanvasGroup>();
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
}

void ForceAdCountdownUI::OnDestroy() {
    KillFade();
}

void ForceAdCountdownUI::UpdateCountdown(float current, float total) {
    currentTime = current;
    totalTime = total;
    const float remaining = total - current;
    if (remaining <= showThreshold && !isShowing)
        ShowUI();
    else if (remaining > showThreshold && isShowing)
        HideUI();
    if (!isShowing)
        return;
    // Rounded up, so 3.2 seconds left reads as 4, and 0 appears only once no time is left.
    if (Text* text = countdownText.Get())
        text->SetText(fmt::format("奖励将在 {} 秒后发放", static_cast<int>(std::ceil(remaining))));
    // The bar follows the scene clock since ShowUI, not `current`: with a threshold of 10, four
    // seconds after showing it stands at 0.4.
    if (Image* bar = progressBar.Get())
        bar->SetFillAmount(std::clamp((Time().time - showStartTime) / showThreshold, 0.0f, 1.0f));
}

void ForceAdCountdownUI::ShowUI() {
    isShowing = true;
    showStartTime = Time().time;
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetBlocksRaycasts(true);
    if (Image* bar = progressBar.Get())
        bar->SetFillAmount(0);
    FadeTo(1);
}

void ForceAdCountdownUI::HideUI() {
    isShowing = false;
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetBlocksRaycasts(false);
    FadeTo(0);
}

void ForceAdCountdownUI::FadeTo(float alpha) {
    // The old fade must end first, or two tweens would set alpha at once.
    KillFade();
    if (CanvasGroup* group = canvasGroup.Get())
        fade = FadeAlpha(*group, alpha, fadeDuration);
}

void ForceAdCountdownUI::KillFade() {
    if (fade.IsActive())
        fade.Kill();
    fade = {};
}

}  // namespace Reelplot
