#pragma once

#include <string>

namespace Reelplot {

struct ShopItem;

/// How the item detail view names an item's ad.
namespace DetailTexts {

/// "开屏广告", "插屏广告", "激励视频", else "广告".
std::string AdTypeText(const std::string& adType);
/// Whether buying the item plays an ad first.
bool IsAdGated(const ShopItem& item);

}  // namespace DetailTexts

}  // namespace Reelplot
