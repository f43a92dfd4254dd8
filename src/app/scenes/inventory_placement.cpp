#include "app/scenes/inventory_placement.h"

#include "app/templates/inventory_templates.h"
#include "app/templates/template_parts.h"
#include "app/widgets/hub_entry_row.h"
#include "app/widgets/widgets.h"
#include "economy/inventory_notification_manager.h"
#include "economy/open_inventory_button.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Reelplot {

namespace {

/// Over every screen, the overlay's shop and its opened cards included, as the achievement and battle pass popups are:
/// a gain bought there shows over the card it was bought from. It rests off the windows that it would hide.
constexpr int ItemPopupCanvasOrder = 950;
/// At the left, under the in-play screen's variable row and gold chip: the top centre belongs to the checkpoint and
/// memory notices, and a panel's title (the announcement's, the product showcase's) sits just below it.
constexpr float ItemPopupTop = 220;
constexpr float ItemPopupLeft = 40;

void PlaceItemPopups() {
    GameObject& canvas = Widgets::MakeCanvas("ItemPopupCanvas", ItemPopupCanvasOrder);
    GameObject& container = GameObject::Create("ItemPopups", &canvas);
    TemplateParts::Place(container, {0, 1}, {0, 1}, {ItemPopupLeft, -ItemPopupTop}, {640, 176});
    InventoryNotificationManager& manager =
        GameObject::Create("InventoryNotificationManager").AddComponent<InventoryNotificationManager>();
    manager.notificationTemplate = ItemObtainedPopupTemplate();
    manager.notificationContainer = &container.Transform();
}

void PlaceBackpackButton(GameObject& chapterSelectScreen) {
    const HubEntryButton entry =
        AddHubEntryButton(HubEntryRow(chapterSelectScreen), "BackpackButton", "UI/Inventory/Backpack", "背包");
    // The configured icon, when there is one, goes on the glyph rather than on the disc.
    ConstructionScope scope;
    OpenInventoryButton& opener = entry.button.Object().AddComponent<OpenInventoryButton>();
    opener.buttonIcon = &entry.icon;
}

}  // namespace

void PlaceInventory(GameObject& chapterSelectScreen) {
    RegisterInventoryTemplates();
    PlaceItemPopups();
    PlaceBackpackButton(chapterSelectScreen);
}

}  // namespace Reelplot
