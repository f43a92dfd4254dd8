#include "shop/battle_pass_page.h"

namespace Reelplot {

void BattlePassPage::Awake() {}
void BattlePassPage::OnEnable() {}
void BattlePassPage::OnDisable() {}

}  // namespace Reelplot
