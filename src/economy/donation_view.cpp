/*
 * Shows the donation total and offers buttons that play ads. Awake finds the text, draws the first
 * total and wires the buttons; Start subscribes to the DonationManager and may start the periodic
 * refresh, and OnDestroy undoes the subscription and stops the routines. A button only asks the ad
 * manager for an ad. The donation comes back by way of the DonationManager's events, which redraw
 * the text and, with `enableAnimation` set, run the pulse and the highlight.
 */
#include "economy/donation_view.h"

#include "ads/ad_manager.h"
#include "economy/donation_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {
namespace {

// The label goes to the first text found under the button; a missing button or text is passed over
// silently.
void WriteFirstLabel(const Handle<Button>& button, const std::string& label) {
    if (!button)
        return;
    if (Text* text = button->GetComponentInChildren<Text>(true))
        text->SetText(label);
}

/// The ad manager that a button plays through, or null after telling the player.
AdManager* ReachAdManager(std::string_view warning) {
    if (AdManager* ads = SingleInstance<AdManager>::Find())
        return ads;
    LogManager::LogWarning(warning, LogTag::Donation);
    ToastManager::Show("广告系统未初始化");
    return nullptr;
}

}  // namespace

void DonationView::Awake() {
    if (!donationText)
        donationText = GetComponentInChildren<Text>(true);
    if (!rectTransform)
        rectTransform = &Transform();
    // Draws a total right away, as the events that redraw it are not subscribed until Start.
    RefreshDisplay();
    if (!enableAdButtons)
        return;
    if (rewardAdButton)
        rewardAdButton->onClick.Add(this, &DonationView::OnRewardAdButtonClicked);
    if (fullScreenAdButton)
        fullScreenAdButton->onClick.Add(this, &DonationView::OnFullScreenAdButtonClicked);
    if (skipableRewardAdButton)
        skipableRewardAdButton->onClick.Add(this, &DonationView::OnSkipableRewardAdButtonClicked);
    WriteFirstLabel(rewardAdButton, rewardAdButtonText);
    WriteFirstLabel(fullScreenAdButton, fullScreenAdButtonText);
    WriteFirstLabel(skipableRewardAdButton, skipableRewardAdButtonText);
    RefreshAdButtonStates();
}

void DonationView::Start() {
    // Instance makes the manager when the scene has none, so the warning below is reached only
    // while the game quits.
    if (DonationManager* donations = DonationManager::Instance()) {
        donations->OnDonationChanged.Add(this, &DonationView::OnDonationChanged);
        donations->OnDonationAdded.Add(this, &DonationView::OnDonationAdded);
        subscribed = true;
    } else {
        LogManager::LogWarning("[DonationView] DonationManager实例不存在，无法订阅事件");
    }
    // The flag alone starts nothing; SetAutoUpdate launches the loop that reads it.
    if (autoUpdate)
        SetAutoUpdate(true);
    RefreshAdButtonStates();
}

void DonationView::OnDestroy() {
    // Looks for a registered manager only, since Instance could create a new one in the middle of
    // teardown.
    if (subscribed)
        if (DonationManager* donations = SingleInstance<DonationManager>::Registered()) {
            donations->OnDonationChanged.Remove(this, &DonationView::OnDonationChanged);
            donations->OnDonationAdded.Remove(this, &DonationView::OnDonationAdded);
        }
    subscribed = false;
    // Also ends highlights, whose handles are not stored and which could not be stopped one by
    // one.
    StopAllRoutines();
}

void DonationView::RefreshDisplay() {
    if (!donationText)
        return;
    DonationManager* donations = SingleInstance<DonationManager>::Find();
    // Without a manager the text shows zero in the same wording that the model uses.
    donationText->SetText(donations ? donations->GetDonationDisplayText() : std::string("已捐0.00元"));
}

void DonationView::RefreshAdButtonStates() {
    if (!enableAdButtons)
        return;
    // Readiness is not waited for: a tap on an ad that is not ready says so.
    for (const Handle<Button>& button : {rewardAdButton, fullScreenAdButton, skipableRewardAdButton})
        if (button)
            button->SetInteractable(true);
}

void DonationView::SetAutoUpdate(bool enabled) {
    autoUpdate = enabled;
    // The earlier loop is stopped first, so repeated calls leave at most one running. Turning
    // updates off also takes effect here, not at the end of the current interval.
    if (autoUpdateRoutine)
        StopRoutine(autoUpdateRoutine);
    autoUpdateRoutine = {};
    if (enabled)
        autoUpdateRoutine = StartRoutine(AutoUpdate());
}

void DonationView::SetAdButtonsEnabled(bool enabled) {
    enableAdButtons = enabled;
    for (const Handle<Button>& button : {rewardAdButton, fullScreenAdButton, skipableRewardAdButton})
        if (button)
            button->Object().SetActive(enabled);
}

Routine DonationView::AutoUpdate() {
    while (autoUpdate) {
        // Waits before it refreshes, so the first redraw from this loop comes one updateInterval
        // after the start.
        co_await WaitSeconds(updateInterval);
        RefreshDisplay();
        RefreshAdButtonStates();
    }
}

void DonationView::OnDonationChanged(float /*oldTotal*/, float /*newTotal*/, float change) {
    RefreshDisplay();
    // A reset reports a change that is not above 0, so it redraws the total without a pulse.
    if (change > 0 && enableAnimation) {
        if (animationRoutine)
            StopRoutine(animationRoutine);
        animationRoutine = StartRoutine(Pulse());
    }
}

void DonationView::OnDonationAdded(float /*amount*/, float /*newTotal*/) {
    // Highlight uses the text before its first wait without checking it, so whoever starts it has
    // to check first.
    if (enableAnimation && donationText)
        StartRoutine(Highlight());
}

Routine DonationView::Pulse() {
    // Falls back to the view's own transform when no rectangle is set.
    const Handle<RectTransform> rect = rectTransform ? rectTransform : Handle<RectTransform>(&Transform());
    const Vector2 start = rect->LocalScale();
    const Vector2 peak{start.x * maxScale, start.y * maxScale};
    // Two legs, up to the peak and back, each lasting scaleDuration, so the whole pulse takes
    // twice that. From a scale of 1 with a maxScale of 1.2, the middle of either leg gives 1.1.
    for (const auto& [from, to] : {std::pair{start, peak}, std::pair{peak, start}}) {
        float elapsed = 0;
        while (elapsed < scaleDuration) {
            elapsed += Time().deltaTime;
            const float t = std::min(elapsed / scaleDuration, 1.0f);
            // Checked again after every wait, as the rectangle may have gone in the meantime.
            if (!rect)
                co_return;
            rect->SetLocalScale({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            co_await NextFrame();
        }
    }
    // Sets the starting scale exactly. With a scaleDuration of 0 or less both legs are skipped and
    // this is the only write.
    if (rect)
        rect->SetLocalScale(start);
    animationRoutine = {};
}

Routine DonationView::Highlight() {
    const Color remembered = donationText->GetColor();
    donationText->SetColor(highlightColor);
    co_await WaitSeconds(0.5f);
    // The text may have gone during the half second of waiting.
    if (donationText)
        donationText->SetColor(remembered);
}

void DonationView::OnRewardAdButtonClicked() {
    AdManager* ads = ReachAdManager("[DonationView] AdManager实例不存在，无法播放激励广告");
    if (!ads)
        return;
    // Nothing is donated here. Once the ad manager reports the reward, the DonationManager adds
    // the amount and its events bring the new total back to this view.
    if (ads->IsRewardAdReadyToPlay())
        ads->ShowRewardAd();
    else
        ToastManager::Show("激励广告暂不可用，请稍后再试");
}

void DonationView::OnFullScreenAdButtonClicked() {
    AdManager* ads = ReachAdManager("[DonationView] AdManager实例不存在，无法播放全屏广告");
    if (!ads)
        return;
    if (ads->IsRewardAdReadyToPlay())
        ads->ShowRewardAd();
    else
        ToastManager::Show("激励视频广告暂不可用，请稍后再试");
}

void DonationView::OnSkipableRewardAdButtonClicked() {
    AdManager* ads = ReachAdManager("[DonationView] AdManager实例不存在，无法播放可跳过激励广告");
    if (!ads)
        return;
    // Asks about the skippable kind separately, as its readiness is not that of the ordinary
    // reward ad.
    if (ads->IsSkipableRewardAdReadyToPlay())
        ads->ShowSkipableRewardAd();
    else
        ToastManager::Show("可跳过激励广告暂不可用，请稍后再试");
}

// Runs the pulse whatever enableAnimation says, and leaves the total alone.
void DonationView::TestUpdateAnimation() {
    if (animationRoutine)
        StopRoutine(animationRoutine);
    animationRoutine = StartRoutine(Pulse());
}

void DonationView::TestHighlightAnimation() {
    if (donationText)
        StartRoutine(Highlight());
}

void DonationView::TestDirectAddDonation() {
    // A real addition: 0.1 goes into the stored total and the manager's events redraw this view.
    // The toast is missing, because that belongs to the manager's ad path.
    if (DonationManager* donations = SingleInstance<DonationManager>::Find())
        donations->AddDonation(0.1f, "直接测试");
    else
        LogManager::LogWarning("[DonationView] DonationManager实例不存在");
}

}  // namespace Reelplot
