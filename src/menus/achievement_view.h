#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/game_object.h"
#include "story/achievement_data.h"

#include <map>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Dropdown;
class RectTransform;
class Text;
}  // namespace Engine

/// The achievement panel: every configured achievement, or those of one chapter, with which are unlocked and the
/// overall completion rate; an unlocked achievement's coins are claimed from its row, once. While the component
/// exists it follows unlocks as they happen, also while the panel is hidden.
class AchievementView : public Component {
public:
    // Scene settings.
    /// Hidden when the component is created.
    Handle<GameObject> rootPanel;
    Handle<Engine::RectTransform> achievementContainer;
    /// One row, carrying an `AchievementItemUI`.
    ObjectTemplate achievementItemTemplate;
    Handle<Engine::Button> closeButton;
    Handle<Engine::Text> completionRateText;
    Handle<Engine::Dropdown> chapterFilter;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;
    Engine::Ease showEase = Engine::Ease::OutBack;
    Engine::Ease hideEase = Engine::Ease::InBack;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnChapterFilterChanged(int index);
    void OnAchievementUnlocked(std::string achievementId);

    /// The row objects by achievement id, as last built.
    const std::map<std::string, Handle<GameObject>>& AchievementItems() const { return achievementItems; }
    /// The chapter shown; empty for all of them.
    const std::string& CurrentChapterId() const { return currentChapterId; }

private:
    void UpdateChapterFilter();
    void LoadAchievements();
    void CreateAchievementItem(const AchievementData& achievement);
    void UpdateStatistics();

    std::map<std::string, Handle<GameObject>> achievementItems;
    std::string currentChapterId;
    bool subscribed = false;
};

}  // namespace Reelplot
