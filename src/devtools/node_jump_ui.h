#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

class NodeJumpController;

/// Labels the node jumper's panel and offers coloured status lines for wiring in the scene.
class NodeJumpUI : public Component {
public:
    /// Found in the scene when not set.
    Handle<NodeJumpController> jumpController;
    Handle<GameObject> jumpPanel;
    Handle<Engine::InputField> nodeIdInput;
    Handle<Engine::Button> jumpButton;
    Handle<Engine::Button> closeButton;
    Handle<Engine::Text> statusText;
    Handle<Engine::Text> currentNodeText;
    Handle<Engine::Text> titleText;
    Color successColor{0, 1, 0, 1};
    Color errorColor{1, 0, 0, 1};
    Color warningColor{1, 235.0f / 255, 4.0f / 255, 1};

    void Start() override { SetupUI(); }

    void SetupUI();
    void UpdateCurrentNodeDisplay();
    void ShowSuccessMessage(const std::string& message) { ShowStatusMessage(message, successColor); }
    void ShowErrorMessage(const std::string& message) { ShowStatusMessage(message, errorColor); }
    void ShowWarningMessage(const std::string& message) { ShowStatusMessage(message, warningColor); }
    void ShowStatusMessage(const std::string& message, Color color);
    void ClearStatusMessage();
    /// The trimmed input; empty without a field.
    std::string GetInputNodeId() const;
    void SetInputNodeId(const std::string& nodeId);
    void ClearInput();
    void FocusInput();
};

}  // namespace Reelplot
