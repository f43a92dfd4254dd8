#pragma once

#include "engine/base/handle.h"

namespace Reelplot {

class ShopManager;

/// What the battle-pass page hands to each of its cards.
struct BattlePassController {
    Handle<ShopManager> shopManager;
};

}  // namespace Reelplot
