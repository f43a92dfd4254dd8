/*
 * Picks one of three calls on the ad manager by the item's ad type in lower case, so "Splash"
 * counts as "splash".
 */
#include "shop/battle_pass_ad.h"

#include "ads/ad_manager.h"
#include "engine/text/letter_case.h"
#include "shop/shop_data.h"

namespace Reelplot {

void ShowBattlePassAd(AdManager& ads, const ShopItem& item) {
    const std::string type = Engine::ToLower(item.adType);
    if (type == "splash")
        ads.LoadAndShowSplashAd();
    else if (type == "skipable_rewarded")
        ads.ShowSkipableRewardAd();
    else
        ads.ShowRewardAd();
}

}  // namespace Reelplot
