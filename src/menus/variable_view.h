#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace Engine

class RunningStory;
class VariableItemUI;
struct VariableData;

/// The variable panel: a row for each story variable that is not hidden, with its icon, name, live value and
/// description. The story pauses while it is open.
class VariableView : public Component {
public:
    /// The stamina variable, checked for by the diagnostics of a rebuild.
    static constexpr const char* StaminaVariableName = "体力Te";
    /// Frames waited for the chapter list and the definitions before rebuilding anyway.
    static constexpr int LoadWaitFrames = 60;

    Handle<ScrollRect> scrollRect;
    /// Every child of it is a row.
    Handle<RectTransform> contentContainer;
    /// One row; it carries a `VariableItemUI`.
    ObjectTemplate variableItemTemplate;
    Handle<Button> backButton;
    /// The story that the panel pauses; set by the scene, else the running story connected when the panel opens.
    Handle<RunningStory> storyPlayer;

    void Show();
    void Hide();
    void ReloadVariables();
    void RefreshVariables();
    void CreateVariableItem(std::shared_ptr<const VariableData> variable);
    const std::map<std::string, Handle<VariableItemUI>>& VariableItems() const { return variableItems; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine WaitForVariablesAndRefresh();
    RunningStory* Story() const;
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> shopLayer);

    std::map<std::string, Handle<VariableItemUI>> variableItems;
};

}  // namespace Reelplot
