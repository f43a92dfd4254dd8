/*
 * Builds in code the widget trees a backpack test needs: a tile, a detail popup and the panel
 * itself. Each template function returns a name paired with a lambda that receives a root object,
 * adds the view component and its children, and stores pointers to those children in the view's
 * fields. The templates nest by value: the panel carries a tile template and a detail template,
 * and the detail template carries a tile template of its own.
 */
#pragma once

#include "economy/inventory_item_ui.h"
#include "economy/inventory_view.h"
#include "economy/item_detail_popup.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/port.h"
#include "progress/counted_story.h"

#include <memory>
#include <string>

namespace Reelplot::Testing {

/// A button with a label, as the screen's buttons are.
inline Engine::Button& LabelledButton(GameObject& parent, const std::string& name) {
    // One string serves as both object name and label text, so LabelledButton(root, "Sell") gives
    // an object "Sell" whose child "Label" reads "Sell".
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().SetSizeDelta({200, 88});
    object.AddComponent<Engine::Image>();
    Engine::Button& button = object.AddComponent<Engine::Button>();
    GameObject::Create("Label", &object).AddComponent<Engine::Text>().SetText(name);
    return button;
}

// The name goes to the object only. No text is set here, so what the label shows has to come from
// the view that holds the pointer.
inline Engine::Text& Label(GameObject& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().SetSizeDelta({300, 40});
    return object.AddComponent<Engine::Text>();
}

/// A tile: a border, the icon under its mask holder, the name and the count.
inline ObjectTemplate TileTemplate() {
    return {"Tile", [](GameObject& root) {
                root.Transform().SetSizeDelta({200, 200});
                InventoryItemUI& tile = root.AddComponent<InventoryItemUI>();
                tile.borderImage = &root.AddComponent<Engine::Image>();
                root.AddComponent<Engine::Button>();
                // The icon stretches to this holder and not to the root, so the holder decides its
                // size: 150 by 150 inside a tile of 200 by 200.
                GameObject& holder = GameObject::Create("IconMask", &root);
                holder.Transform().SetSizeDelta({150, 150});
                GameObject& icon = GameObject::Create("Icon", &holder);
                icon.Transform().Stretch();
                tile.iconImage = &icon.AddComponent<Engine::Image>();
                tile.nameText = &Label(root, "Name");
                tile.countText = &Label(root, "Count");
            }};
}

inline ObjectTemplate DetailTemplate() {
    return {"Detail", [](GameObject& root) {
                root.Transform().SetSizeDelta({800, 600});
                ItemDetailPopup& popup = root.AddComponent<ItemDetailPopup>();
                GameObject& container = GameObject::Create("LargeTile", &root);
                container.Transform().SetSizeDelta({240, 240});
                popup.itemIconContainer = &container.Transform();
                // The popup shows the same tile as the grid. Its root asks for 200 by 200, while
                // the container made above is 240 by 240.
                popup.itemTemplate = TileTemplate();
                popup.nameText = &Label(root, "Name");
                popup.descriptionText = &Label(root, "Description");
                popup.sellPriceText = &Label(root, "Price");
                popup.useButton = &LabelledButton(root, "Use");
                popup.sellButton = &LabelledButton(root, "Sell");
                popup.closeButton = &LabelledButton(root, "Close");
            }};
}

/// The backpack panel: a scrolling grid, the empty hint and the close button.
inline ObjectTemplate BackpackTemplate() {
    return {"Backpack", [](GameObject& root) {
                InventoryView& view = root.AddComponent<InventoryView>();
                GameObject& scroll = GameObject::Create("Scroll", &root);
                scroll.Transform().Stretch();
                Engine::ScrollRect& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
                GameObject& content = GameObject::Create("Grid", &scroll);
                content.AddComponent<Engine::GridLayoutGroup>();
                // The scroll rect and the view's contentContainer must name the same object, or
                // the tiles would be placed in something that does not scroll.
                scrollRect.SetContent(&content.Transform());
                view.scrollRect = &scrollRect;
                view.contentContainer = &content.Transform();
                view.itemTemplate = TileTemplate();
                view.itemDetailPopupTemplate = DetailTemplate();
                view.emptyHint = &GameObject::Create("Empty", &root);
                view.closeButton = &LabelledButton(root, "Close");
            }};
}

}  // namespace Reelplot::Testing
