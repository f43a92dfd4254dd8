/*
 * Builds the battle-pass page and its showcase tile and ties both to the shop controller. The
 * tile's button reaches the page through the controller, not directly, so the two can be placed in
 * either order.
 */
#include "app/scenes/battle_pass_placement.h"

#include "app/templates/battle_pass_templates.h"
#include "app/templates/shop_item_templates.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "shop/battle_pass_container.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_controller.h"

namespace Reelplot {

BattlePassPage& PlaceBattlePassPage(GameObject& shopPanel, ShopController& shop, float topBarHeight) {
    BattlePassPage& page = BuildBattlePassPage(shopPanel, topBarHeight);
    shop.battlePassPage = page;
    return page;
}

BattlePassContainer& PlaceBattlePassShowcase(GameObject& zoneRow, ShopController& shop) {
    BattlePassContainer& showcase = BuildBattlePassShowcase(zoneRow, ShopItemCardTemplate());
    showcase.shopController = shop;
    // Climbs from the showcase to the ancestor directly under zoneRow, as only that one can be
    // reordered within the row. If the climb runs out of parents, the showcase is returned with no
    // reordering and no button hooked up.
    GameObject* tile = showcase.Object().Parent();
    while (tile && tile->Parent() != &zoneRow)
        tile = tile->Parent();
    if (!tile)
        return showcase;
    tile->SetAsFirstSibling();
    if (GameObject* enter = tile->FindChild("Enter"))
        if (Button* button = enter->GetComponent<Button>())
            button->onClick.Add(&shop, [controller = Handle<ShopController>(&shop)] {
                // Looked up at each click, so a page set later is found, and a controller or page
                // that is gone makes the click do nothing.
                BattlePassPage* page = controller ? controller->battlePassPage.Get() : nullptr;
                if (!page)
                    return;
                page->Object().SetActive(true);
            });
    return showcase;
}

}  // namespace Reelplot
