#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/inventory_item_data.h"

#include <functional>
#include <optional>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class InventoryItemUI;

/// One item's detail over the backpack: a large tile, the name and description, and the use and sell buttons (with
/// the sell price).
class ItemDetailPopup : public Component {
public:
    /// Holds the large tile.
    Handle<RectTransform> itemIconContainer;
    ObjectTemplate itemTemplate;
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<Text> sellPriceText;
    Handle<Button> useButton;
    Handle<Button> sellButton;
    Handle<Button> closeButton;

    void Show(const InventoryItemData& data, std::function<void()> onCloseCallback);
    void UpdateDisplay();

    const std::optional<InventoryItemData>& ItemData() const { return itemData; }

    void Awake() override;
    void OnDestroy() override;

private:
    void BringOnScreen();
    void MakeLargeTile();
    void OnUseClicked();
    void OnSellClicked();
    void AfterSuccess();
    void OnClose();
    Routine FitLargeTileNextFrame();

    std::optional<InventoryItemData> itemData;
    std::function<void()> onClose;
    Handle<InventoryItemUI> itemIconUI;
};

}  // namespace Reelplot
