#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/variable_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

enum class AddItemMode { Single = 0, Batch = 1, Random = 2 };

/// One item that a batch grant gives.
struct ItemConfig {
    std::string variableName;
    /// Used only when the variable is made.
    std::string displayName;
    /// Used only when the variable is made.
    std::string description;
    std::string iconPath;
    int amount = 1;
    bool canUse = false;
    bool canSell = false;
    int sellPrice = 0;
};

/// A button that gives the player inventory items: one configured item, a list of them, or a number of made-up
/// ones. Each grant adds to the item's variable (defining it first when it has no definition) and is announced once
/// with an item-obtained popup.
class AddInventoryItemButton : public Component {
public:
    static constexpr std::string_view DefaultIconFolder = "GameResources/GameIcons/";

    AddItemMode addMode = AddItemMode::Single;

    int randomItemCount = 5;
    int minAmount = 1;
    int maxAmount = 10;
    bool randomCanSell = true;
    int minSellPrice = 10;
    int maxSellPrice = 100;

    std::string itemVariableName;
    std::string itemDisplayName;
    std::string itemDescription;
    std::string itemIconPath;
    int addAmount = 1;
    bool canUse = false;
    bool canSell = false;
    int sellPrice = 0;

    std::vector<ItemConfig> items;

    /// Whether popups (and the failure toasts) are shown.
    bool showToast = true;
    /// Between the popups of one batch or random grant.
    float popupInterval = 0.3f;
    /// Its root carries an `ItemObtainedPopup`; tried before the notification manager.
    ObjectTemplate itemObtainedPopupTemplate;

    void SetItem(const std::string& variableName, int amount);
    void SetAmount(int amount) { addAmount = amount; }
    /// Runs the tap.
    void TestAddItem() { OnTapped(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTapped();
    void GrantBatch();
    void GrantRandom();
    bool GrantItem(const ItemConfig& config, bool withPopup);
    std::shared_ptr<VariableData> CreateItemVariable(const ItemConfig& config);
    void TurnIntoItem(VariableData& definition, const ItemConfig& config);
    std::string UniqueName(std::vector<std::string>& taken);
    ItemConfig RandomItem(const std::string& name);
    void ShowPopup(std::shared_ptr<const VariableData> definition, int count);
    Routine PopupSequence(std::vector<ItemConfig> configs);
    Routine RefreshNextFrame();

    Handle<Button> button;
};

}  // namespace Reelplot
