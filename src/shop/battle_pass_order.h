#pragma once

#include <vector>

namespace Reelplot {

struct ShopItem;

/// The battle-pass items among `items`, by order key; equal keys keep their order. The pointers are good for as long
/// as the records they point to.
std::vector<const ShopItem*> BattlePassItemsInOrder(const std::vector<const ShopItem*>& items);

}  // namespace Reelplot
