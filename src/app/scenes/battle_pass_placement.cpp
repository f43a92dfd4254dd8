#include "app/scenes/battle_pass_placement.h"

#include "app/templates/battle_pass_templates.h"
#include "app/templates/shop_item_templates.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/resource_strip.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "shop/battle_pass_container.h"
#include "shop/battle_pass_exp_notification_popup.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_controller.h"

namespace Reelplot {

namespace {

/// Above the story, the hub and the shop panel; it takes no taps.
constexpr int ExpPopupCanvasOrder = 950;

}  // namespace

BattlePassPage& PlaceBattlePassPage(GameObject& shopPanel, ShopController& shop, float topBarHeight) {
    BattlePassPage& page = BuildBattlePassPage(shopPanel, topBarHeight);
    shop.battlePassPage = page;
    return page;
}

BattlePassContainer& PlaceBattlePassShowcase(GameObject& zoneRow, ShopController& shop) {
    BattlePassContainer& showcase = BuildBattlePassShowcase(zoneRow, ShopItemCardTemplate());
    showcase.shopController = shop;
    GameObject* tile = showcase.Object().Parent();
    while (tile && tile->Parent() != &zoneRow)
        tile = tile->Parent();
    if (!tile)
        return showcase;
    tile->SetAsFirstSibling();
    if (GameObject* enter = tile->FindChild("Enter"))
        if (Button* button = enter->GetComponent<Button>())
            button->onClick.Add(&shop, [controller = Handle<ShopController>(&shop)] {
                BattlePassPage* page = controller ? controller->battlePassPage.Get() : nullptr;
                if (!page)
                    return;
                page->Object().SetActive(true);
            });
    return showcase;
}

void PlaceBattlePassExpPopup(GameObject& chapterSelectScreen, RectTransform& speedSelector) {
    GameObject& canvas = Widgets::MakeCanvas("BattlePassExpCanvas", ExpPopupCanvasOrder);
    UI::BattlePassExpNotificationPopup& popup = BuildBattlePassExpPopup(canvas);
    KeepClear& clear = popup.Object().AddComponent<KeepClear>();
    clear.controls = {&speedSelector, &HubResourceStrip(chapterSelectScreen).Transform()};
}

}  // namespace Reelplot
