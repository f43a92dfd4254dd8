#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

class ShopPurchaseTest : public ShopRun {};

TEST_F(ShopPurchaseTest, APurchaseChargesOnceAndSurvivesAReload) {
    StartShop(OneCategory(R"({"id": "tea", "name": "茶", "price": 30,
        "effects": [{"variableName": "茶", "value": "2", "operation": 0}]})"));
    currency->SetCurrency(50);
    std::string reason;
    EXPECT_TRUE(shop->PurchaseItem("tea", reason));
    EXPECT_EQ(currency->GetCurrency(), 20);
    EXPECT_EQ(ShopValue("茶"), "2");
    EXPECT_FALSE(shop->PurchaseItem("tea", reason));
    EXPECT_EQ(reason, "金币不足");
    Restart();
    EXPECT_TRUE(Item("tea").isPurchased);
    EXPECT_EQ(currency->GetCurrency(), 20);
}

}  // namespace
}  // namespace Reelplot::Testing
