/*
 * Draws a VIP badge from the VIP manager's state and redraws it on the manager's events.
 * UpdateProgress works out how far the bar should be and either sets it at once or hands it to
 * AnimateFill. A changed ad count or a level-up also puts a fading message up through ShowHint.
 * Bar and hint run on separate sequences, so restarting one leaves the other playing. A tap opens
 * the panel when the configuration is ready; otherwise it sets a flag that OnVipConfigReady clears
 * as it opens the panel.
 */
#include "economy/vip_progress_ui.h"

#include "economy/vip_manager.h"
#include "economy/vip_panel.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot::VIP {
namespace {

// The tween goes on after this call returns, so its getter and setter hold a handle to the image,
// not the reference.
Tween ColorTo(Image& image, Color end, float duration) {
    Handle<Image> target(image);
    return TweenTo<Color>(
        target, [target] { return target->GetColor(); }, [target](Color color) { target->SetColor(color); }, end,
        duration);
}

}  // namespace

void VIPProgressUI::Start() {
    if (Image* fill = fillImage.Get())
        currentFillAmount = fill->FillAmount();
    if (CanvasGroup* hint = updateHinter.Get())
        hint->SetAlpha(0);
    if (VIPManager* manager = VIPManager::Instance()) {
        manager->OnVIPLevelUp.Add(this, &VIPProgressUI::OnVIPLevelUp);
        manager->OnAdCountChanged.Add(this, &VIPProgressUI::OnAdCountChanged);
        manager->OnVipConfigReady.Add(this, &VIPProgressUI::OnVipConfigReady);
        subscribed = true;
        shownAdCount = manager->GetTotalAdCount();
    }
    if (Button* open = openPanelButton.Get())
        open->onClick.Add(this, &VIPProgressUI::OnOpenButtonClick);
    // The first draw sets the bar directly, so no growth or flash plays when the badge appears.
    UpdateProgress(false);
}

void VIPProgressUI::OnDestroy() {
    // The sequences are stopped first because their steps still write to the badge's images and
    // hint.
    currentSequence.Kill();
    hintSequence.Kill();
    if (!subscribed)
        return;
    // The manager may be gone already at teardown; then there is nothing to unsubscribe from.
    if (VIPManager* manager = SingleInstance<VIPManager>::Registered()) {
        manager->OnVIPLevelUp.RemoveAllOf(this);
        manager->OnAdCountChanged.RemoveAllOf(this);
        manager->OnVipConfigReady.RemoveAllOf(this);
    }
}

void VIPProgressUI::UpdateProgress(bool animate) {
    VIPManager* manager = VIPManager::Instance();
    if (!manager)
        return;
    if (Text* level = levelText.Get())
        level->SetText(fmt::format("VIP{0}", manager->GetCurrentLevel()));
    const std::optional<VIPLevelConfig> current = manager->GetCurrentLevelConfig();
    const std::optional<VIPLevelConfig> next = manager->GetNextLevelConfig();
    float target = 0;
    if (next) {
        const int base = current ? current->requiredAdCount : 0;
        const int needed = next->requiredAdCount;
        const int missing = needed - manager->GetTotalAdCount();
        // The bar covers only the stretch between two levels: with 10 ads for the current level,
        // 30 for the next and 15 counted, it is (15 - 10) / (30 - 10) = 0.25 and the text reads
        // x15. A next level that needs no more than the current one gives 0, which also avoids
        // dividing by zero.
        target =
            needed <= base
                ? 0
                : std::clamp(static_cast<float>(manager->GetTotalAdCount() - base) / static_cast<float>(needed - base),
                             0.0f, 1.0f);
        if (Text* hint = hintText.Get())
            hint->SetText(fmt::format("x{0}", std::max(missing, 0)));
    } else if (current) {
        // A current level without a next one is the top level, so the bar is full.
        target = 1;
        if (Text* hint = hintText.Get())
            hint->SetText("MAX");
    } else {
        // With neither level known, bar and hint text stay as they are; only the level text above
        // has changed.
        return;
    }
    if (!animate) {
        if (Image* fill = fillImage.Get())
            fill->SetFillAmount(target);
        // AnimateFill starts from this value, so it must follow the bar here too.
        currentFillAmount = target;
        return;
    }
    AnimateFill(target);
}

void VIPProgressUI::AnimateFill(float target) {
    // Killing comes before the colour is read: OnKill puts the normal colour back, so `normal`
    // does not pick up a half-finished flash, and it records the fill from which the new growth
    // starts.
    currentSequence.Kill();
    Image* fill = fillImage.Get();
    if (!fill)
        return;
    const Color normal = fill->GetColor();
    Handle<Image> image(*fill);
    Handle<VIPProgressUI> self(this);
    fill->SetFillAmount(currentFillAmount);
    currentSequence = MakeSequence();
    currentSequence.Append(TweenTo<float>(
                               image, [image] { return image->FillAmount(); },
                               [image](float amount) { image->SetFillAmount(amount); }, target, growDuration)
                               .SetEase(Ease::OutCubic));
    // Flashes follow the growth, each half out and half back. With the defaults that is 0.5 s of
    // growth and two flashes of 0.15 s + 0.15 s, 1.1 s in all.
    for (int flash = 0; flash < flashCount; ++flash) {
        currentSequence.Append(ColorTo(*fill, flashColor, flashDuration / 2));
        currentSequence.Append(ColorTo(*fill, normal, flashDuration / 2));
    }
    // Badge and image can be destroyed independently of each other, so each handle is tested
    // before use.
    currentSequence.OnComplete([self, image, normal, target] {
        if (image)
            image->SetColor(normal);
        if (self)
            self->currentFillAmount = target;
    });
    currentSequence.OnKill([self, image, normal] {
        // A newer change interrupts this one: the colour comes back, the fill goes on from where it stands.
        if (image)
            image->SetColor(normal);
        if (self && image)
            self->currentFillAmount = image->FillAmount();
    });
}

void VIPProgressUI::ShowHint(const std::string& text) {
    // Without this, the fade-out of the previous hint could hide the new text early.
    hintSequence.Kill();
    CanvasGroup* hint = updateHinter.Get();
    if (!hint)
        return;
    if (Text* label = updateHintText.Get())
        label->SetText(text);
    hintSequence = MakeSequence();
    hintSequence.Append(FadeAlpha(*hint, 1, hintFadeDuration));
    hintSequence.AppendInterval(hintDisplayTime);
    hintSequence.Append(FadeAlpha(*hint, 0, hintFadeDuration));
}

void VIPProgressUI::OnAdCountChanged() {
    UpdateProgress(true);
    VIPManager* manager = VIPManager::Instance();
    if (!manager)
        return;
    // The hint tells of an ad just counted, not of the count the player already had when the game started.
    const int count = manager->GetTotalAdCount();
    const bool counted = count != shownAdCount;
    // Stored before the checks below, so the same count is not announced twice, even when no next
    // level exists.
    shownAdCount = count;
    if (!counted)
        return;
    if (const std::optional<VIPLevelConfig> next = manager->GetNextLevelConfig()) {
        const int missing = next->requiredAdCount - manager->GetTotalAdCount();
        // With 30 ads required and 27 counted, the hint says 3 remain. At zero or less it stays
        // silent, leaving the message to OnVIPLevelUp.
        if (missing > 0)
            ShowHint(fmt::format("仅剩{0}次广告晋级", missing));
    }
}

void VIPProgressUI::OnVIPLevelUp(int level) {
    UpdateProgress(true);
    ShowHint(fmt::format("已晋级为VIP{0}", level));
}

void VIPProgressUI::OnOpenButtonClick() {
    VIPManager* manager = VIPManager::Instance();
    if (!manager) {
        LogManager::LogWarning("[VIPProgressUI] VIPManager不存在，无法打开VIP面板");
        return;
    }
    if (manager->IsVipConfigReady()) {
        OpenVipPanel();
        return;
    }
    // Further taps while waiting neither repeat the warning nor queue another opening.
    if (waitingForVipReady)
        return;
    waitingForVipReady = true;
    LogManager::LogWarning("[VIPProgressUI] VIP配置尚未从服务器加载完成，已等待加载后自动打开");
}

void VIPProgressUI::OnVipConfigReady() {
    if (!waitingForVipReady)
        return;
    // Cleared before opening, so a later ready event does not open the panel again without a new
    // tap.
    waitingForVipReady = false;
    OpenVipPanel();
}

void VIPProgressUI::OpenVipPanel() {
    if (VIPPanel* panel = FindObjectOfType<VIPPanel>()) {
        panel->ShowPanel();
        return;
    }
    LogManager::LogWarning("[VIPProgressUI] 未找到VIPPanel组件，请确保场景中存在VIPPanel");
}

}  // namespace Reelplot::VIP
