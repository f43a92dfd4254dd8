#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "loading/asset.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot {

class VariableChangeNotification;

/// Shows a popup for each change of a story variable worth showing: at most five at once, stacked from the top, and
/// one popup per variable, re-used while it is on screen. The first plain assignment of a run of assignments shows
/// nothing, so loading values at start does not flood the screen.
class VariableChangeNotificationManager : public Component {
public:
    static constexpr std::string_view DefaultPrefabPath = "Prefab/UI/NotionPrefab";

    /// Its root carries a `VariableChangeNotification`; else the built-in template at the default path.
    ObjectTemplate notificationPrefab;
    /// The parent of the popups; made on an overlay canvas of its own when empty.
    Handle<RectTransform> notificationContainer;
    /// The vertical gap between stacked popups.
    float spacing = 10;
    int maxNotifications = 5;

    /// The registered manager, else the first in the scene (inactive ones too), else a new one that outlives scene
    /// loads.
    static VariableChangeNotificationManager* Instance();
    /// Switches the popups on and makes sure the manager hears of changes.
    static void EnableNotifications();
    /// Switches them off; changes are still heard and ignored.
    static void DisableNotifications();
    static bool IsNotificationsEnabled();

    /// The variable store's change event.
    void OnVariableChanged(std::string variableName, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> isShop);
    /// A number for a value: integers, floats and truth values as they are, texts that read as decimal numbers.
    static bool TryParseValue(const VariableValue& value, float& result);
    void CreateNotification(const std::string& variableName, float oldValue, float newValue, SpriteRef icon);
    void ResetVariableSetCounter(const std::string& variableName);
    void ResetAllVariableSetCounters() { variableSetOperationCount.clear(); }
    /// Forgets the variable's popup, which stays until it hides.
    void ClearVariableNotification(const std::string& variableName);
    void EnsureRuntimeUIIfNeeded();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shown {
        Handle<VariableChangeNotification> popup;
        /// Its row in the stack, 0 at the top.
        int place = 0;
    };

    void Subscribe();
    void Unsubscribe();
    /// Whether the change ends a run of assignments; the first of a run is not shown.
    bool PassesAssignmentRun(const std::string& variableName, std::optional<VariableEffectOperation> operation,
                             bool shopChange);
    SpriteRef FindIcon(const std::string& variableName, const std::string& iconPath) const;
    void MakeRoom();
    int FirstFreePlace() const;
    void CreateRuntimeContainer();

    std::deque<Shown> activeNotifications;
    std::map<std::string, int> variableSetOperationCount;
    /// In the order the variables first got a popup.
    std::vector<std::pair<std::string, Handle<VariableChangeNotification>>> variableNotifications;
};

}  // namespace Reelplot
