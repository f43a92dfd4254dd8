/*
 * Writes a shop document as JSON text by joining strings, with each item's content derived from
 * its number alone, so the same count gives the same text.
 */
#include "bench/support/shop_catalogue.h"

#include <array>

namespace Reelplot::Bench {

std::string ShopCatalogueJson(int itemCount) {
    static constexpr std::array faces = {"ginger_tea",    "ginger_candy", "old_photo", "clock_key",
                                         "rain_memories", "ayao_charm",   "ayao_wick", "ayao_reply"};
    std::string items;
    for (int number = 1; number <= itemCount; ++number) {
        const std::string id = "goods_" + std::to_string(number);
        // Prices run from 5 to 34 and start over every 30 items; faces repeat every 8, so item 8
        // gets the first one.
        std::string item = R"({"id": ")" + id + R"(", "name": "货品 )" + std::to_string(number) +
                           R"(", "description": "雨夜小摊上的第 )" + std::to_string(number) +
                           R"( 件货品。", "price": )" + std::to_string(5 + number % 30) +
                           R"(, "iconPath": "GameProduceFiles/GameResources/Shop/Items/)" +
                           faces[static_cast<std::size_t>(number) % faces.size()] +
                           R"(", "effects": [{"variableName": "勇气", "value": "1", "operation": 0}])";
        // The three extras are tested independently and may meet: item 70 gets them all. Each
        // brings its own leading comma, and the item's closing brace is added only after them.
        if (number % 5 == 0)
            item += R"(, "purchaseConditions": [{"type": "variable_greater_equal", "key": "勇气", "intValue": 2}])";
        if (number % 7 == 0)
            item += R"(, "requireAd": true, "adType": "rewarded")";
        if (number % 10 == 0)
            item += R"(, "isRepeatablePurchase": true, "maxPurchaseCount": 3)";
        item += "}";
        // The comma goes before each item but the first, so none trails at the end; a count of 0
        // leaves a valid empty list.
        items += (number > 1 ? ",\n" : "\n") + item;
    }
    return R"({"categories": [{"id": "stall", "name": "雨夜小摊", )"
           R"("avatarPath": "GameProduceFiles/GameResources/Shop/Zones/lamp", )"
           R"("bgPath": "GameProduceFiles/GameResources/Shop/Zones/lane", "items": [)" +
           items + "\n]}]}";
}

}  // namespace Reelplot::Bench
