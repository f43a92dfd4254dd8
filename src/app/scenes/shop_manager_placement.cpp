/*
 * Fetches the shop manager and, if there is one, connects it as the BattlePassOwner port.
 */
#include "app/scenes/shop_manager_placement.h"

#include "foundation/port.h"
#include "shop/shop_manager.h"
#include "story/variable_ports.h"

namespace Reelplot {

void PlaceShopManager() {
    if (ShopManager* shop = ShopManager::Instance())
        Port<BattlePassOwner>::Connect(*shop);
}

}  // namespace Reelplot
