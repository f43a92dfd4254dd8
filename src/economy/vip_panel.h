#pragma once

#include "economy/vip_config.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/tween.h"

#include <vector>

namespace Reelplot::Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::VIP {

/// The VIP panel: the current level's daily rewards, the next level with its requirement and progress, and the
/// claim button. It opens by itself at a level-up and when a daily reward becomes claimable.
class VIPPanel : public Component {
public:
    Handle<GameObject> panelRoot;
    Handle<CanvasGroup> canvasGroup;
    Handle<Text> currentLevelTitle;
    Handle<RectTransform> currentRewardListParent;
    Handle<GameObject> currentRewardItemTemplate;
    Handle<Button> claimButton;
    Handle<Text> claimButtonText;
    Handle<GameObject> nextLevelCard;
    Handle<Text> nextLevelTitle;
    Handle<Text> nextLevelRequirement;
    Handle<RectTransform> nextRewardListParent;
    Handle<GameObject> nextRewardItemTemplate;
    Handle<Image> progressFillImage;
    Handle<Text> progressText;
    Handle<Button> closeButton;
    bool autoCloseAfterClaim = false;
    float animationDuration = 0.5f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InBack;
    float showScale = 0.5f;

    void ShowPanel();
    void ClosePanel();
    void UpdateUI();
    void OnClaimButtonClick();
    bool IsAnimating() const { return isAnimating; }

    void Start() override;
    void OnDestroy() override;

private:
    void PlayShowAnimation();
    void PlayHideAnimation();
    void UpdateCurrentLevelCard();
    void UpdateNextLevelCard();
    void UpdateClaimButton();
    void BuildRewardList(const Handle<RectTransform>& parent, const Handle<GameObject>& rowTemplate,
                         const std::vector<VIPReward>& rewards);
    void OnDailyRewardClaimed();

    Tween currentSequence;
    bool isAnimating = false;
    bool subscribed = false;
};

}  // namespace Reelplot::VIP
