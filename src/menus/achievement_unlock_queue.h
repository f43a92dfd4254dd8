#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/achievement_data.h"

#include <deque>
#include <string>

namespace Reelplot {

namespace Engine {
class RectTransform;
}  // namespace Engine

/// Shows a popup for every achievement unlocked, one at a time, in the order of unlocking: an unlock that comes
/// while a popup shows waits its turn.
class AchievementUnlockQueue : public Component {
public:
    // Scene settings.
    /// A popup, carrying an `AchievementUnlockView`.
    ObjectTemplate unlockViewTemplate;
    Handle<Engine::RectTransform> parentCanvas;

    void Start() override;
    void OnDestroy() override;

    void OnAchievementUnlocked(std::string achievementId);
    void TryShowNext();

    bool IsShowing() const { return isShowing; }

private:
    Routine WaitAndNext(Handle<GameObject> view);

    std::deque<AchievementData> queue;
    bool isShowing = false;
    bool subscribed = false;
};

}  // namespace Reelplot
