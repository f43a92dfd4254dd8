#pragma once

#include <memory>
#include <vector>

namespace Reelplot {

struct ShopItem;

/// The place of an item in the battle pass: its level when it has one, else its tier.
int BattlePassOrderKey(const ShopItem& item);
/// Unlocked by an ad or claimed with experience.
bool IsBattlePassItemDone(const ShopItem& item);
/// The battle-pass items of `items`, by order key; equal keys keep their order.
std::vector<std::shared_ptr<ShopItem>> BattlePassItemsInOrder(const std::vector<std::shared_ptr<ShopItem>>& items);

}  // namespace Reelplot
