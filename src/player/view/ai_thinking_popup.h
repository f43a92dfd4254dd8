#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

/// A plain thinking popup that a scene may carry: it fades a panel in with a message and out again. The in-play
/// screen shows its thinking notice through a `NotificationPopup` instead.
class AIThinkingPopup : public Component {
public:
    /// The panel shown and hidden; the component's own object when not set.
    Handle<GameObject> popupPanel;
    Handle<Engine::Text> messageText;
    Handle<Engine::Text> richMessageText;
    std::string defaultMessage = "NPC思考中...";
    float fadeDuration = 0.15f;
    /// The panel's own, added to it when it has none.
    Handle<Engine::CanvasGroup> canvasGroup;

    /// The trimmed message, or `defaultMessage` for a blank one.
    void ShowThinking(const std::string& message);
    void HideThinking();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Reelplot
