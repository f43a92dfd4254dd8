/*
 * Words an item's ad type for the player and tells whether its purchase is tied to an ad.
 */
#include "shop/shop_item_detail_texts.h"

#include "engine/text/letter_case.h"
#include "shop/shop_data.h"

namespace Reelplot::DetailTexts {

std::string AdTypeText(const std::string& adType) {
    // Lower-casing first lets "Splash" and "SPLASH" match alike.
    const std::string kind = ToLower(adType);
    if (kind == "splash")
        return "开屏广告";
    if (kind == "fullscreen")
        return "插屏广告";
    if (kind == "rewarded")
        return "激励视频";
    return "广告";
}

bool IsAdGated(const ShopItem& item) {
    // An item with requireAd set but a blank adType counts as ad-free.
    return item.requireAd && !item.adType.empty();
}

}  // namespace Reelplot::DetailTexts
