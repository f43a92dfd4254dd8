#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "story/achievement_data.h"

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// One row of the achievement panel: icon, title, chapter, description, the lock while locked, and the reward
/// button with its coins while an unlocked reward waits to be claimed.
class AchievementItemUI : public Component {
public:
    // Scene settings.
    Handle<Engine::Image> iconImage;
    Handle<Engine::Text> titleText;
    Handle<Engine::Text> chapterText;
    Handle<Engine::Text> descriptionText;
    Handle<Engine::Image> lockIcon;
    Handle<Engine::CanvasGroup> canvasGroup;
    Handle<Engine::Button> rewardButton;
    Handle<Engine::Text> coinAmountText;
    float rewardAnimDuration = 0.5f;

    /// `achievement` is the manager's own record, which outlives the row.
    void Initialize(AchievementData& achievement, bool unlocked);
    void UpdateRewardButtonState();
    void ClaimReward();
    void PlayUnlockAnimation();

    bool IsUnlocked() const { return isUnlocked; }

    void OnDestroy() override;

private:
    void LoadIcon(const std::string& iconPath);

    AchievementData* achievementData = nullptr;
    bool isUnlocked = false;
};

}  // namespace Reelplot
