#include "shop/shop_item_view_texts.h"

#include "economy/sign_in_ad_tool.h"
#include "shop/shop_data.h"

#include <algorithm>
#include <cctype>

namespace Reelplot {

std::string ShopItemTexts::AdTypeText(const std::string& adType) {
    std::string lowered = adType;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered == "splash")
        return "开屏广告";
    if (lowered == "fullscreen")
        return "插屏广告";
    if (lowered == "rewarded")
        return "激励视频";
    return "广告";
}

bool ShopItemTexts::IsAdGated(const ShopItem& item) {
    return item.requireAd && !item.adType.empty();
}

std::string ShopItemTexts::PurchaseLabel(const ShopItem& item) {
    return IsAdGated(item) ? "购买 (" + AdTypeText(item.adType) + ")" : "购买";
}

std::string ShopItemTexts::CountText(const ShopItem& item) {
    return (item.canUse ? "使用x" : "拥有x") + std::to_string(item.GetDisplayStackCount());
}

std::string ShopItemTexts::StockText(const ShopItem& item) {
    return "库存x" + std::to_string(item.maxPurchaseCount - std::max(item.count, 0));
}

std::string ShopItemTexts::AdProgressText(int watched, int required) {
    return std::to_string(watched) + "/" + std::to_string(required) + "次广告";
}

std::string ShopItemTexts::PriceText(int price) {
    return std::to_string(price) + "金币";
}

std::string ShopItemTexts::EffectLines(const ShopItem& item, const std::string& heading) {
    if (item.effects.empty())
        return {};
    std::string text = heading;
    for (const VariableEffect& effect : item.effects)
        text += "\n" + effect.variableName + SignInAdTool::GetOperationSign(effect.operation) + effect.value;
    return text;
}

}  // namespace Reelplot
