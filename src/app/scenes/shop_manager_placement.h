#pragma once

namespace Reelplot {

/// The shop's manager, up from the start, with "BPEXP" and the store's key lister reaching it.
void PlaceShopManager();

}  // namespace Reelplot
