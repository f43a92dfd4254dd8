#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/inventory_item_data.h"

#include <map>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class ScrollRect;
}  // namespace Engine

class InventoryItemUI;
class ItemDetailPopup;

/// The backpack: a full-screen panel with a scrolling grid of the held items, one tile each, that opens an item's
/// detail on a tap. The story is paused while it is shown.
class InventoryView : public Component {
public:
    Handle<ScrollRect> scrollRect;
    /// Carries the grid layout.
    Handle<RectTransform> contentContainer;
    /// Its root carries an `InventoryItemUI` (one is added when it does not).
    ObjectTemplate itemTemplate;
    Handle<Button> closeButton;
    /// Shown when there are no items.
    Handle<GameObject> emptyHint;
    /// Its root carries an `ItemDetailPopup`.
    ObjectTemplate itemDetailPopupTemplate;
    int columnsPerRow = 4;
    float itemSpacing = 10;
    float padding = 10;

    /// Activates the panel, pauses the story and refreshes the grid shortly after.
    void Show();
    /// Deactivates the panel and resumes the story.
    void Hide();

    /// The tiles by variable name.
    const std::map<std::string, Handle<InventoryItemUI>>& ItemUIs() const { return itemUIs; }
    ItemDetailPopup* CurrentDetailPopup() const { return currentDetailPopup.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyLayout();
    void RefreshInventory();
    void OnItemClicked(const InventoryItemData& item);
    void CloseDetailPopup();
    void OnInventoryChanged();
    void OnItemAdded(std::string name, InventoryItemData item);
    void OnItemRemoved(std::string name);
    void OnItemCountChanged(std::string name, int oldCount, int newCount);
    void Subscribe();
    void Unsubscribe();
    InventoryItemUI* MakeTile();
    Routine RefreshWhenManagersReady();
    Routine RefreshAfterShow();
    Routine RefreshTilesNextFrame();

    std::map<std::string, Handle<InventoryItemUI>> itemUIs;
    Handle<ItemDetailPopup> currentDetailPopup;
    bool subscribed = false;
};

}  // namespace Reelplot
