#include "shop/battle_pass_container.h"

namespace Reelplot {

void BattlePassContainer::Awake() {}
void BattlePassContainer::OnEnable() {}
void BattlePassContainer::Start() {}
void BattlePassContainer::OnDisable() {}
void BattlePassContainer::OnDestroy() {}

}  // namespace Reelplot
