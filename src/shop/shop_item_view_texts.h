#pragma once

#include <string>

namespace Reelplot {

struct ShopItem;

/// The words of an item card and its detail panels.
namespace ShopItemTexts {

/// "开屏广告", "插屏广告", "激励视频", else "广告".
std::string AdTypeText(const std::string& adType);
/// Whether a purchase plays an ad first.
bool IsAdGated(const ShopItem& item);
/// "购买", or "购买 (激励视频)" for an ad-gated item.
std::string PurchaseLabel(const ShopItem& item);
/// "使用x3" for an item meant to be used, else "拥有x3", with the displayed count.
std::string CountText(const ShopItem& item);
/// "库存x2": what is left of the purchase limit.
std::string StockText(const ShopItem& item);
/// "2/5次广告".
std::string AdProgressText(int watched, int required);
/// "30金币".
std::string PriceText(int price);
/// The heading, then one line per effect: its variable, the operation's sign and the value ("好感度+5", "体力-1").
/// Empty without effects.
std::string EffectLines(const ShopItem& item, const std::string& heading);

}  // namespace ShopItemTexts

}  // namespace Reelplot
