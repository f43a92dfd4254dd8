/*
 * Turns unlock events into popups shown one after another. The event handler looks up the record
 * and queues a copy, TryShowNext takes the front one if no popup is up, and WaitAndNext watches
 * that popup until it is gone and calls TryShowNext again. The isShowing flag is the gate between
 * them, raised before a popup is created and lowered by the waiting routine.
 */
#include "menus/achievement_unlock_queue.h"

#include "engine/scene/rect_transform.h"
#include "menus/achievement_unlock_view.h"
#include "progress/achievement_manager.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

void AchievementUnlockQueue::Start() {
    if (AchievementManager* manager = AchievementManager::Instance()) {
        manager->OnAchievementUnlocked.Add(this, &AchievementUnlockQueue::OnAchievementUnlocked);
        subscribed = true;
    }
}

void AchievementUnlockQueue::OnDestroy() {
    if (AchievementManager* manager = AchievementManager::Instance(); manager && subscribed)
        manager->OnAchievementUnlocked.Remove(this, &AchievementUnlockQueue::OnAchievementUnlocked);
    subscribed = false;
}

// An id without a matching record queues nothing.
void AchievementUnlockQueue::OnAchievementUnlocked(std::string achievementId) {
    AchievementManager* manager = AchievementManager::Instance();
    if (!manager)
        return;
    for (const AchievementData& achievement : manager->GetAchievements()) {
        if (achievement.achievementId == achievementId) {
            queue.push_back(achievement);
            TryShowNext();
            return;
        }
    }
}

void AchievementUnlockQueue::TryShowNext() {
    if (isShowing || queue.empty())
        return;
    isShowing = true;
    // Moved out before pop_front, which destroys the front element; the icon lookup and the view
    // still need the record afterwards.
    const AchievementData data = std::move(queue.front());
    queue.pop_front();
    SpriteRef icon = data.iconPath.empty() ? nullptr : BuiltInResources::LoadSprite(data.iconPath);
    RectTransform* parent = parentCanvas.Get();
    GameObject& popup = Instantiate(unlockViewTemplate, parent ? &parent->Object() : nullptr);
    if (AchievementUnlockView* view = popup.GetComponent<AchievementUnlockView>()) {
        view->InitLayout();
        view->Show(data, std::move(icon));
    }
    StartRoutine(WaitAndNext(popup));
}

Routine AchievementUnlockQueue::WaitAndNext(Handle<GameObject> view) {
    // Destroyed objects read as gone once the frame that destroyed them ends.
    while (view && !view->IsMarkedForDestruction())
        co_await NextFrame();
    // Must be lowered before the call below, which returns at once while the flag is up.
    isShowing = false;
    TryShowNext();
}

}  // namespace Reelplot
