#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "progress/memory_screen.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

class MemoryListView;
class MemoryManager;

/// The memory collection panel, "回忆收藏集": the memories of the unlocked chapters, faded in and out, rebuilt on
/// every opening and on every unlock while open, and a short notice for every memory unlocked. The memory manager
/// opens and closes it through `Port<MemoryScreen>`.
class MemoryUIController : public Component, public MemoryScreen {
public:
    // Scene settings.
    /// The visible panel; hidden when the controller is created.
    Handle<GameObject> memorySystemRoot;
    Handle<MemoryListView> memoryListView;
    Handle<Engine::Button> closeButton;
    Handle<Engine::Text> titleText;
    Handle<GameObject> loadingIndicator;
    Handle<GameObject> emptyStateMessage;
    /// One unlock notice: a text among its children, optionally a canvas group at its root.
    ObjectTemplate notificationTemplate;
    Handle<Engine::RectTransform> notificationContainer;
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.2f;
    /// The shape of every fade, from (0, 0) to (1, 1); eases in and out.
    std::function<float(float)> fadeCurve = [](float t) { return t * t * (3 - 2 * t); };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The memory screen.
    bool IsScreenActive() override;
    void SetScreenActive(bool active) override;
    void Initialize() override;
    void OpenMemoryUI() override;
    void CloseMemoryUI() override;

    void LoadCurrentChapterMemories();
    void HandleMemoryUnlocked(std::string chapterId, std::string memoryId);
    void ShowMemoryUnlockedNotification(const std::string& memoryId);

private:
    Routine FadeCanvasGroup(Handle<Engine::CanvasGroup> group, float startAlpha, float endAlpha, float duration);
    Routine FadeCanvasGroupAndDeactivate(Handle<Engine::CanvasGroup> group, float startAlpha, float endAlpha,
                                         float duration);
    Routine DisableAfterDelay(float delay);
    Routine NotificationSequence(Handle<Engine::CanvasGroup> group, Handle<GameObject> notification);
    void StopRunningFade();

    Handle<MemoryManager> memoryManager;
    bool isInitialized = false;
    RoutineHandle runningFade;
};

}  // namespace Reelplot
