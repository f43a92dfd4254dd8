#pragma once

#include "engine/base/handle.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// The small panel that announces checkpoints saved and loaded and memories unlocked, by itself, and that the screen
/// uses as the AI thinking notice. A new notice always replaces the one on screen.
class NotificationPopup : public Component {
public:
    /// Carries a canvas group, added when missing.
    Handle<GameObject> popupPanel;
    Handle<Engine::Image> iconImage;
    Handle<Engine::Text> messageText;
    /// The spinner; its object is switched on and off.
    Handle<Engine::Image> loadingCircle;
    float showDuration = 2;
    float fadeDuration = 0.3f;
    /// From the first text of a checkpoint notice to its final one.
    float iconSwitchDelay = 0.5f;
    Sprite loadingSprite;
    Sprite checkmarkSprite;
    Sprite memoryUnlockSprite;

    RoutineHandle switchIconCoroutine;
    RoutineHandle hideAfterDelayCoroutine;

    /// A notice that hides itself: a checkpoint one switches from its first to its final text first.
    void ShowNotification(const std::string& initialMessage, const std::string& finalMessage, bool isCheckpoint);
    void HandleCheckpointCreated(std::string nodeId);
    void HandleCheckpointLoaded(std::string nodeId);
    void HandleMemoryUnlocked(std::string chapterId, std::string memoryId);
    /// Shown until hidden or replaced; "NPC思考中..." for a blank message.
    void ShowThinkingNotification(const std::string& message);
    void HideThinkingNotification();
    void StopNotificationCoroutines();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    /// Kills the panel's fades, so that an earlier fade-out cannot end a newer notice.
    void StopPanelTweens();
    Routine SwitchToFinal(std::string finalMessage);
    Routine HideAfterDelay();

    bool subscribedToCheckpoints = false;
    bool subscribedToMemories = false;
};

}  // namespace Reelplot
