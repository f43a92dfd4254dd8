#pragma once

#include "app/theme.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

/// The debug console's command line: a field that runs the typed line on Enter or with its button, the answer under
/// it, and the list of registered commands, each of which a tap puts into the field.
class DebugCommandLine : public Component {
public:
    static constexpr float answerHeight = 40;
    /// The field's row and the answer above it.
    static constexpr float height = Theme::tapTarget + Theme::spacingSmall + answerHeight;

    /// Builds the line and its list on `canvas`: the line across the screen just above the developer menu's row,
    /// the list above the line.
    static DebugCommandLine& Create(GameObject& canvas);

    void Start() override;
    void OnDestroy() override;

    /// Shows or hides the line (and the list with it, when it is open).
    void SetShown(bool shown);
    void ToggleList();
    void RunTyped();

private:
    void OnEndEdit(std::string text);
    void RefreshList();

    Handle<GameObject> line;
    Handle<GameObject> list;
    Handle<GameObject> listContent;
    Handle<Engine::InputField> field;
    Handle<Engine::Text> answer;
    std::vector<Handle<Engine::Button>> rows;
    bool listOpen = false;
    bool shown = false;
};

}  // namespace Reelplot
