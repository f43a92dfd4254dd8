/*
 * Takes a snapshot of the player's holdings and later writes it back through the same owners.
 * Now() must run before the change it guards, since PutBack() compares with what the owners hold
 * at that later moment.
 */
#include "story/held_in_play.h"

#include "foundation/port.h"
#include "story/variable_ports.h"

namespace Reelplot {

HeldInPlay HeldInPlay::Now() {
    HeldInPlay held;
    if (VariableManager* variables = VariableManager::Instance())
        held.layers = variables->HeldLayers();
    // An owner that is not there leaves its field at 0.
    if (GoldOwner* gold = Port<GoldOwner>::Get())
        held.gold = gold->GetGold();
    if (BattlePassOwner* battlePass = Port<BattlePassOwner>::Get())
        held.battlePassExp = battlePass->GetBattlePassExp();
    if (VipLevelOwner* vip = Port<VipLevelOwner>::Get())
        held.vipLevel = vip->GetVipLevel();
    return held;
}

void HeldInPlay::PutBack() const {
    // The layers go back without a comparison; the three numbers below are set only when they
    // differ, so an unchanged one causes no write.
    if (VariableManager* variables = VariableManager::Instance())
        variables->RestoreLayers(layers);
    // Each owner stores what it is given: the same value the store kept.
    if (GoldOwner* owner = Port<GoldOwner>::Get(); owner && owner->GetGold() != gold)
        owner->SetGold(gold);
    if (BattlePassOwner* owner = Port<BattlePassOwner>::Get(); owner && owner->GetBattlePassExp() != battlePassExp)
        owner->SetBattlePassExp(battlePassExp);
    if (VipLevelOwner* owner = Port<VipLevelOwner>::Get(); owner && owner->GetVipLevel() != vipLevel)
        owner->SetVipLevel(vipLevel);
}

}  // namespace Reelplot
