#pragma once

namespace Reelplot {

class AdManager;
struct ShopItem;

/// Starts the ad that a battle-pass item's `adType` names: a splash, the skippable rewarded video, else (no type
/// included) the rewarded video.
void ShowBattlePassAd(AdManager& ads, const ShopItem& item);

}  // namespace Reelplot
