#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

// The backpack's screens. Sizes are units of the 1920 x 1080 reference canvas.

/// A gained item's popup: a translucent pill with the icon on the left, the name and the amount beside it.
ObjectTemplate ItemObtainedPopupTemplate();
/// The backpack over a dimmed screen: a centred rounded panel with its title, a scrolling grid of tiles, the empty
/// hint and 关闭 at its bottom left.
ObjectTemplate InventoryViewTemplate();
/// One tile of the grid: a framed square with the round icon, the name below and the count at the top right.
ObjectTemplate InventoryTileTemplate();
/// An item's detail over the backpack: the large tile, name, description, 使用, 出售 with its price, and 关闭.
ObjectTemplate ItemDetailPopupTemplate();

/// Makes the popup and the backpack findable at the resource paths their users try.
void RegisterInventoryTemplates();

}  // namespace Reelplot
