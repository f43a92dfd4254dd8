#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "story/achievement_data.h"

#include <optional>
#include <string>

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

    /// The row keeps a copy of the record; a claim is stored in the manager's own.
    void Initialize(const AchievementData& achievement, bool unlocked);
    void UpdateRewardButtonState();
    void ClaimReward();
    void PlayUnlockAnimation();

    bool IsUnlocked() const { return isUnlocked; }
    bool HasClaimedReward() const { return achievementData && achievementData->hasClaimedReward; }

    void OnDestroy() override;

private:
    void LoadIcon(const std::string& iconPath);

    std::optional<AchievementData> achievementData;
    bool isUnlocked = false;
};

}  // namespace Reelplot
