#include "economy/vip_panel.h"

#include "economy/vip_manager.h"
#include "economy/vip_reward_item_ui.h"
#include "engine/scene/rect_transform.h"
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

Tween ScaleTo(RectTransform& rect, float end, float duration) {
    Handle<RectTransform> target(rect);
    return TweenTo<float>(
        target, [target] { return target->LocalScale().x; },
        [target](float scale) {
            target->SetLocalScale({scale, scale});
        },
        end, duration);
}

void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* target = text.Get())
        target->SetText(value);
}

/// The first text among the row's active objects, itself included.
Text* FirstActiveText(GameObject& row) {
    if (Text* own = row.GetComponent<Text>())
        return own;
    const std::vector<Text*> texts = row.GetComponentsInChildren<Text>();
    return texts.empty() ? nullptr : texts.front();
}

}  // namespace

void VIPPanel::Start() {
    if (GameObject* root = panelRoot.Get()) {
        root->SetActive(false);
        canvasGroup = root->GetComponent<CanvasGroup>();
        if (!canvasGroup)
            canvasGroup = &root->AddComponent<CanvasGroup>();
    } else {
        LogManager::LogError("[VIP系统] VIPPanel初始化失败：panelRoot未设置！");
    }
    if (VIPManager* manager = VIPManager::Instance()) {
        manager->OnVIPLevelUp.Add(this, [this](int) { ShowPanel(); });
        manager->OnDailyRewardAvailable.Add(this, [this] { ShowPanel(); });
        manager->OnDailyRewardClaimed.Add(this, &VIPPanel::OnDailyRewardClaimed);
        subscribed = true;
    } else {
        LogManager::LogError("[VIP系统] VIPPanel初始化失败：VIPManager实例不存在！");
    }
    if (Button* claim = claimButton.Get())
        claim->onClick.Add(this, &VIPPanel::OnClaimButtonClick);
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &VIPPanel::ClosePanel);
}

void VIPPanel::OnDestroy() {
    currentSequence.Kill();
    if (!subscribed)
        return;
    if (VIPManager* manager = SingleInstance<VIPManager>::Registered()) {
        manager->OnVIPLevelUp.RemoveAllOf(this);
        manager->OnDailyRewardAvailable.RemoveAllOf(this);
        manager->OnDailyRewardClaimed.RemoveAllOf(this);
    }
}

void VIPPanel::ShowPanel() {
    if (isAnimating)
        return;
    GameObject* root = panelRoot.Get();
    if (!root) {
        LogManager::LogError("[VIP系统] VIPPanel的panelRoot为空！");
        return;
    }
    root->SetActive(true);
    PlayShowAnimation();
    UpdateUI();
}

void VIPPanel::ClosePanel() {
    GameObject* root = panelRoot.Get();
    if (isAnimating || !root || !root->ActiveSelf())
        return;
    PlayHideAnimation();
}

void VIPPanel::PlayShowAnimation() {
    currentSequence.Kill();
    GameObject* root = panelRoot.Get();
    CanvasGroup* group = canvasGroup.Get();
    if (!root || !group)
        return;
    isAnimating = true;
    group->SetAlpha(0);
    root->Transform().SetLocalScale({showScale, showScale});
    Handle<VIPPanel> self(this);
    currentSequence = MakeSequence();
    currentSequence.Append(FadeAlpha(*group, 1, animationDuration).SetEase(Ease::OutQuad));
    currentSequence.Join(ScaleTo(root->Transform(), 1, animationDuration).SetEase(showEase));
    currentSequence.OnComplete([self] {
        if (self)
            self->isAnimating = false;
    });
}

void VIPPanel::PlayHideAnimation() {
    currentSequence.Kill();
    GameObject* root = panelRoot.Get();
    CanvasGroup* group = canvasGroup.Get();
    if (!root || !group)
        return;
    isAnimating = true;
    Handle<VIPPanel> self(this);
    currentSequence = MakeSequence();
    currentSequence.Append(FadeAlpha(*group, 0, animationDuration).SetEase(Ease::InQuad));
    currentSequence.Join(ScaleTo(root->Transform(), showScale, animationDuration).SetEase(hideEase));
    currentSequence.OnComplete([self] {
        if (!self)
            return;
        if (GameObject* panel = self->panelRoot.Get()) {
            panel->SetActive(false);
            panel->Transform().SetLocalScale({1, 1});
        }
        if (CanvasGroup* fading = self->canvasGroup.Get())
            fading->SetAlpha(1);
        self->isAnimating = false;
    });
}

void VIPPanel::UpdateUI() {
    if (!VIPManager::Instance()) {
        LogManager::LogError("[VIP系统] VIPPanel无法更新UI：VIPManager实例为空");
        return;
    }
    UpdateCurrentLevelCard();
    UpdateNextLevelCard();
    UpdateClaimButton();
}

void VIPPanel::UpdateCurrentLevelCard() {
    const std::optional<VIPLevelConfig> current = VIPManager::Instance()->GetCurrentLevelConfig();
    if (!current) {
        LogManager::LogWarning("[VIP系统] VIPPanel当前等级配置为空");
        SetText(currentLevelTitle, "VIP0签到权益");
        BuildRewardList(currentRewardListParent, currentRewardItemTemplate, {});
        return;
    }
    SetText(currentLevelTitle, fmt::format("VIP{0}签到权益", current->level));
    BuildRewardList(currentRewardListParent, currentRewardItemTemplate, current->dailyRewards);
}

void VIPPanel::UpdateNextLevelCard() {
    const VIPManager& manager = *VIPManager::Instance();
    if (GameObject* card = nextLevelCard.Get())
        card->SetActive(true);
    const std::optional<VIPLevelConfig> next = manager.GetNextLevelConfig();
    if (!next) {
        SetText(nextLevelTitle, "已达最高等级");
        SetText(nextLevelRequirement, "恭喜您达到VIP最高等级！");
        if (Image* fill = progressFillImage.Get())
            fill->SetFillAmount(1);
        SetText(progressText, "已达最高等级");
        if (RectTransform* list = nextRewardListParent.Get())
            ClearRewardList(list->Object());
        return;
    }
    const std::optional<VIPLevelConfig> current = manager.GetCurrentLevelConfig();
    const int base = current ? current->requiredAdCount : 0;
    const int needed = next->requiredAdCount;
    const int counted = manager.GetTotalAdCount();
    const int missing = needed - counted;
    SetText(nextLevelTitle, fmt::format("VIP{0}(差{1}次广告解锁)", next->level, missing));
    SetText(nextLevelRequirement, fmt::format("需要观看 {0} 次广告", missing));
    if (Image* fill = progressFillImage.Get())
        fill->SetFillAmount(
            needed <= base
                ? 0
                : std::clamp(static_cast<float>(counted - base) / static_cast<float>(needed - base), 0.0f, 1.0f));
    SetText(progressText, missing <= 0 ? "可以晋级了！" : fmt::format("还差{0}次广告晋级", missing));
    BuildRewardList(nextRewardListParent, nextRewardItemTemplate, next->dailyRewards);
}

void VIPPanel::UpdateClaimButton() {
    Button* claim = claimButton.Get();
    if (!claim) {
        LogManager::LogWarning("[VIP系统] VIPPanel更新领取按钮失败：claimButton为空");
        return;
    }
    const bool claimable = VIPManager::Instance()->CanClaimDailyReward();
    claim->SetInteractable(claimable);
    SetText(claimButtonText, claimable ? "领取奖励" : "今日已领取");
}

void VIPPanel::BuildRewardList(const Handle<RectTransform>& parent, const ObjectTemplate& rowTemplate,
                               const std::vector<VIPReward>& rewards) {
    RectTransform* container = parent.Get();
    if (!container) {
        LogManager::LogError("[VIP系统] VIPPanel更新奖励列表失败：parent为空");
        return;
    }
    if (!rowTemplate) {
        LogManager::LogError("[VIP系统] VIPPanel更新奖励列表失败：奖励模板为空");
        return;
    }
    GameObject& list = container->Object();
    ClearRewardList(list);
    if (rewards.empty()) {
        GameObject& placeholder = Instantiate(rowTemplate, &list);
        if (Text* text = FirstActiveText(placeholder))
            text->SetText("无奖励");
        return;
    }
    for (const VIPReward& reward : rewards) {
        GameObject& row = Instantiate(rowTemplate, &list);
        row.SetActive(true);
        if (VIPRewardItemUI* item = row.GetComponent<VIPRewardItemUI>())
            item->Initialize(&reward);
        else
            LogManager::LogError("[VIP系统] VIPPanel奖励项缺少VIPRewardItemUI组件");
    }
}

void VIPPanel::ClearRewardList(GameObject& list) {
    for (int index = list.ChildCount() - 1; index >= 0; --index) {
        GameObject& old = list.Child(index);
        // Out of the layout now; gone at the end of the frame.
        old.SetActive(false);
        Destroy(&old);
    }
}

void VIPPanel::OnClaimButtonClick() {
    VIPManager* manager = VIPManager::Instance();
    if (manager && manager->CanClaimDailyReward()) {
        manager->ClaimDailyReward();
        return;
    }
    LogManager::LogWarning("[VIP系统] VIPPanel无法领取奖励（可能今日已领取或VIP等级为0）");
}

void VIPPanel::OnDailyRewardClaimed() {
    UpdateUI();
    if (autoCloseAfterClaim)
        ClosePanel();
}

}  // namespace Reelplot::VIP
