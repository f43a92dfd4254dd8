#include "shop/battle_pass_item_view.h"

namespace Reelplot {

void BattlePassItemView::OnDisable() {}

}  // namespace Reelplot
