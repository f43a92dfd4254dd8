/*
 * Picks the non-null battle-pass records into a new list of pointers and sorts that, so the
 * caller's list stays as it was and no item is copied.
 */
#include "shop/battle_pass_order.h"

#include "shop/shop_data.h"

#include <algorithm>

namespace Reelplot {

std::vector<const ShopItem*> BattlePassItemsInOrder(const std::vector<const ShopItem*>& items) {
    std::vector<const ShopItem*> pass;
    for (const ShopItem* item : items)
        if (item && item->isBattlePassItem)
            pass.push_back(item);
    std::stable_sort(pass.begin(), pass.end(), [](const ShopItem* left, const ShopItem* right) {
        return left->BattlePassOrderKey() < right->BattlePassOrderKey();
    });
    return pass;
}

}  // namespace Reelplot
