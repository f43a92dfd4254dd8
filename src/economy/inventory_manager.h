#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/inventory_item_data.h"
#include "story/ordered_map.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// The items the player holds. An item is a story variable whose definition is an inventory item, and its count is
/// that variable's value: the manager stores nothing, keeps its list in step with every variable change, and uses or
/// sells items through variable effects (a sale pays the item's price in gold).
///
/// One persistent instance, made on first use of `Instance` when the scene has none.
class InventoryManager : public Component {
public:
    /// (variable name, the new item).
    Event<std::string, InventoryItemData> OnItemAdded;
    /// (variable name).
    Event<std::string> OnItemRemoved;
    /// (variable name, old count, new count).
    Event<std::string, int, int> OnItemCountChanged;
    Event<> OnInventoryChanged;

    /// The registered instance, else the first in the scene, else a new persistent "InventoryManager". Null only
    /// while the game quits.
    static InventoryManager* Instance();

    /// Rebuilds the held items from the variables, in definition order.
    void RefreshInventory();
    /// A snapshot of the held items.
    std::vector<InventoryItemData> GetAllItems() const;
    /// The held item of that name, or null; valid until the inventory next changes.
    const InventoryItemData* GetItem(const std::string& variableName) const;
    /// Held, and its count read afresh is above 0.
    bool HasItem(const std::string& variableName);
    /// Read afresh from the variable, held or not.
    int GetItemCount(const std::string& variableName);
    /// Takes one item and applies its use effect.
    bool UseItem(const std::string& variableName);
    /// Takes one item and pays its sell price in gold.
    bool SellItem(const std::string& variableName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int GetVariableCount(const std::string& name);
    std::optional<VariableData> FindVariableDataFromConfigManager(const std::string& name);
    std::optional<std::vector<VariableData>> LoadVariableDataFromConfigManager();
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> isShop);
    void TakeOne(const std::string& name, const InventoryItemData& item);

    OrderedMap<InventoryItemData> inventoryItems;
    bool subscribed = false;
    bool duplicate = false;
};

}  // namespace Reelplot
