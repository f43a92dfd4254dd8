#pragma once

#include <string>

namespace Reelplot::Bench {

/// A "ShopData" document of one category holding `itemCount` items, as a large shop would have them: each with
/// a face from the sample game's shop pictures, a name, a description and a price; every fifth needs 勇气, every
/// seventh plays an ad first, every tenth can be bought again.
std::string ShopCatalogueJson(int itemCount = 200);

}  // namespace Reelplot::Bench
