#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/variable_data.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

class ItemObtainedPopup;

/// Announces every gain of an inventory item with an item-obtained popup under the screen's canvas, keeping at most
/// `maxNotifications` popups at once (the oldest go first).
///
/// One instance: a manager placed in the scene registers itself, and `Instance` finds it before making one, so that
/// a gain is never announced twice.
class InventoryNotificationManager : public Component {
public:
    static constexpr const char* TemplatePaths[] = {"Prefab/UI/Inventory/ItemObtainedPopup",
                                                    "UI/Inventory/ItemObtainedPopup", "ItemObtainedPopup"};

    /// Its root carries an `ItemObtainedPopup`; loaded from the built-in templates when empty.
    ObjectTemplate notificationTemplate;
    /// Where popups go; the first canvas of the scene when empty.
    Handle<RectTransform> notificationContainer;
    /// At least 1.
    int maxNotifications = 3;

    /// The registered instance, else the one in the scene, else a new persistent "InventoryNotificationManager".
    /// Null only while the game quits.
    static InventoryNotificationManager* Instance();
    /// The registered instance, or null; makes none.
    static InventoryNotificationManager* Existing();

    /// Shows a popup for the amount, as an announced gain does.
    void ShowNotification(const std::string& variableName, int count, std::shared_ptr<const VariableData> variableData);
    /// Whether this manager hears variable changes, and so announces gains by itself.
    bool IsListening() const { return subscribed; }
    int TrackedCount() const { return static_cast<int>(activeNotifications.size()); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> isShop);
    void ShowItemObtainedNotification(const std::string& variableName, int count,
                                      std::shared_ptr<const VariableData> variableData);
    bool EnsureTemplate();
    bool EnsureContainer();
    void TrimToLimit();
    Routine ShowNotificationAfterInit(Handle<GameObject> copy, std::string variableName, int count,
                                      std::shared_ptr<const VariableData> variableData);
    Routine CleanupNotificationAfterDelay(Handle<ItemObtainedPopup> popup, std::string variableName);

    std::deque<Handle<ItemObtainedPopup>> activeNotifications;
    std::map<std::string, Handle<ItemObtainedPopup>> variableNotifications;
    bool subscribed = false;
    bool duplicate = false;
};

}  // namespace Reelplot
