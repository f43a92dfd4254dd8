/*
 * Checks a purchase from the tests on gold, limits and conditions to the charge, the effect on
 * shop variables, the stored count and the purchase event. A plain item is settled inside
 * PurchaseItem. An item behind an ad is only accepted there and is settled when the ad closes, so
 * those tests choose how the ad ends, buy, and then let time run. Restart brings up a new shop
 * manager over the same stored data, which shows what a purchase has saved.
 */
#include "foundation/storage_manager.h"
#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::ElementsAre;

constexpr std::string_view Variables = R"([
    {"name": "茶", "type": 2, "persistenceType": 2, "defaultValue": "0"},
    {"name": "好感", "type": 1, "persistenceType": 1, "defaultValue": "0"}])";

/// A tea bought once, a repeatable bun bought up to twice, a letter that needs affection of 3, and a gift after an
/// ad of the kind given.
inline std::string Catalogue(std::string_view giftAdType = "rewarded") {
    return ShopRun::OneCategory(std::string(R"(
        {"id": "tea", "name": "茶", "price": 30, "effects": [{"variableName": "茶", "value": "2", "operation": 0}]},
        {"id": "bun", "name": "包子", "price": 10, "isRepeatablePurchase": true, "maxPurchaseCount": 2},
        {"id": "letter", "name": "信", "price": 5, "purchaseConditions": [
            {"type": "variable_greater_equal", "key": "好感", "intValue": 3}]},
        {"id": "gift", "name": "礼物", "price": 20, "requireAd": true, "adType": ")") +
                                std::string(giftAdType) + R"(", "effects": [{"variableName": "茶", "value": "5"}]})");
}

class ShopPurchaseTest : public ShopRun {
protected:
    ShopPurchaseTest() {
        StartShop(Catalogue(), Variables);
        // Bound to the manager that StartShop has just created. A later Restart or StartShop makes
        // a new manager without this listener, so a test that needs the list must read it before
        // then or subscribe again.
        shop->OnItemPurchased.Add(nullptr, [this](const ShopItem& item) { bought.push_back(item.id); });
    }

    /// Everything a refused purchase must leave as it was.
    std::string State(const std::string& id) {
        // With 29 gold and nothing bought or stored, tea reads "29 0 0 0". The last part tells a
        // missing key from a stored zero, which the count alone would hide.
        const ShopItem& item = Item(id);
        return std::to_string(currency->GetCurrency()) + " " + std::to_string(item.count) + " " +
               std::to_string(item.isPurchased) + " " +
               std::to_string(StorageManager::HasKey("ShopItem_" + id + "_Count"));
    }

    // Ids in the order of their purchase events; an item settled twice would appear twice.
    std::vector<std::string> bought;
};

TEST_F(ShopPurchaseTest, APurchaseChargesOnceAppliesItsEffectAndSurvivesAReload) {
    // Tea costs 30, which leaves 50, and its effect raises the variable from 0 to 2.
    currency->SetCurrency(80);
    EXPECT_TRUE(shop->OwnedItemEffectVariableNames().empty());
    std::string reason;
    EXPECT_TRUE(shop->PurchaseItem("tea", reason));
    EXPECT_THAT(shop->OwnedItemEffectVariableNames(), ElementsAre("茶"));  // What the store's key lister reads.
    EXPECT_EQ(currency->GetCurrency(), 50);
    EXPECT_EQ(ShopValue("茶"), "2");  // Editor code 0 is an addition.
    EXPECT_THAT(bought, ElementsAre("tea"));
    EXPECT_FALSE(shop->PurchaseItem("tea", reason));
    EXPECT_EQ(reason, "商品已购买");
    // After the reload the variable must still be "2": applying the owned item's effect again
    // while loading would give "4".
    Restart();
    EXPECT_TRUE(Item("tea").isPurchased);
    EXPECT_TRUE(Item("tea").isVideoUnlocked);
    EXPECT_EQ(currency->GetCurrency(), 50);
    EXPECT_EQ(ShopValue("茶"), "2");
    EXPECT_FALSE(shop->PurchaseItem("tea", reason));
}

TEST_F(ShopPurchaseTest, TheEngineNumberingIsTakenAsWritten) {
    const std::string item =
        R"({"id": "tea", "price": 1, "effects": [{"variableName": "茶", "value": "4", "operation": 0}]})";
    StartShop(R"({"effectOperationFormat": "ENGINE", "categories": [{"id": "c", "items": [)" + item + "]}]}",
              Variables);
    currency->SetCurrency(10);
    // Starts at 1 so that the two numberings give different results: setting yields 4, adding
    // would yield 5.
    variables->SetShopVariable("茶", 1);
    EXPECT_TRUE(shop->PurchaseItem("tea"));
    EXPECT_EQ(ShopValue("茶"), "4");  // 0 is Set in the engine's numbering.
}

TEST_F(ShopPurchaseTest, ARefusalGivesItsReasonAndChangesNothing) {
    struct Case {
        std::string id;
        int gold;
        int bunsHeld;
        std::string reason;
    };
    // Each row isolates its refusal: 29 is one short of the tea's price, and 100 gold leaves the
    // limit as the bun's only obstacle.
    const std::vector<Case> cases = {
        {"tea", 29, 0, "金币不足"},
        {"bun", 100, 2, "已达购买上限"},
        {"bun", 0, 2, "已达购买上限"},  // The limit is told before the balance.
        {"nothing", 100, 0, "商品不存在"},
    };
    for (const Case& step : cases) {
        currency->SetCurrency(step.gold);
        // Puts the held count straight into storage and reloads, so the limit is reached without
        // buying and without raising a purchase event.
        StorageManager::SetInt("ShopItem_bun_Count", step.bunsHeld);
        shop->LoadShopData();
        run->Seconds(0.5f);
        // Item() only records a failure for an unknown id and then dereferences null, so the
        // unknown id takes no snapshot.
        const std::string before = step.id == "nothing" ? "" : State(step.id);
        std::string reason;
        EXPECT_FALSE(shop->PurchaseItem(step.id, reason)) << step.id;
        EXPECT_EQ(reason, step.reason) << step.id;
        if (step.id != "nothing") {
            EXPECT_EQ(State(step.id), before) << step.id;
        }
    }
    EXPECT_TRUE(bought.empty());
}

TEST_F(ShopPurchaseTest, AFailedConditionIsToldByItsDescriptionUntilItHolds) {
    currency->SetCurrency(100);
    std::string reason;
    // The letter costs 5 and there is 100 gold, so only the condition can refuse it.
    EXPECT_FALSE(shop->CanPurchase(&Item("letter"), reason));
    EXPECT_EQ(reason, "好感需要大于等于3");
    // Exactly the required value, which is enough because the condition is greater or equal.
    variables->SetVariable("好感", 3);
    EXPECT_TRUE(shop->CanPurchase(&Item("letter"), reason));
    // The same string still held the refusal, so an empty one shows that a successful check clears
    // it.
    EXPECT_EQ(reason, "");
}

TEST_F(ShopPurchaseTest, ARepeatableItemCountsEachPurchaseUpToItsLimit) {
    currency->SetCurrency(100);
    EXPECT_TRUE(shop->PurchaseItem("bun"));
    EXPECT_TRUE(shop->PurchaseItem("bun"));
    // Refused by the limit and not by the balance, since 80 gold is left after two buns at 10.
    EXPECT_FALSE(shop->PurchaseItem("bun"));
    EXPECT_EQ(currency->GetCurrency(), 80);
    EXPECT_EQ(Item("bun").count, 2);
    EXPECT_FALSE(Item("bun").ShouldShowInShop());
    Restart();
    EXPECT_EQ(shop->GetItemCount("bun"), 2);
}

TEST_F(ShopPurchaseTest, AnAdPurchaseChargesOnceWhenItsAdCloses) {
    currency->SetCurrency(100);
    // Set before the purchase, because buying the gift is what starts the ad.
    AdsEnd(AdOutcome::Reward);
    // Every tap is accepted while the ad is outstanding, but together they make one purchase: 100
    // - 20 = 80, where three charges would leave 40.
    for (int tap = 0; tap < 3; ++tap)
        EXPECT_TRUE(shop->PurchaseItem("gift"));
    EXPECT_EQ(currency->GetCurrency(), 100);  // Nothing is charged before the ad.
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 80);
    EXPECT_THAT(bought, ElementsAre("gift"));
    EXPECT_EQ(ShopValue("茶"), "5");
    // A later ad of the same kind, for something else, buys nothing more.
    ads->ShowRewardAd();
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 80);
    EXPECT_THAT(bought, ElementsAre("gift"));
}

TEST_F(ShopPurchaseTest, AnAdClosedEarlyStillCompletesThePurchase) {
    currency->SetCurrency(100);
    // Ends without a reward. The gift is still charged and delivered, so completion hangs on the
    // ad's closing and not on its reward.
    AdsEnd(AdOutcome::Close);
    EXPECT_TRUE(shop->PurchaseItem("gift"));
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 80);
    EXPECT_THAT(bought, ElementsAre("gift"));
}

TEST_F(ShopPurchaseTest, APurchaseWaitingForItsAdOutlivesTheAdManagersUpkeep) {
    currency->SetCurrency(100);
    for (int other = 0; other < 6; ++other)  // Enough listeners to alarm the ad manager's self-check.
        ads->onRewardVideoClose.Add(nullptr, [] {});
    // Keeps the ad on screen for 40 seconds instead of the usual one, so the purchase waits
    // through a long stretch of the manager's running. The 45 seconds below leave room for loading
    // and closing.
    Engine::RunningAdStandIn()->SetOutcome(AdOutcome::Reward, 40);
    EXPECT_TRUE(shop->PurchaseItem("gift"));
    run->Seconds(45);
    EXPECT_EQ(currency->GetCurrency(), 80);
    EXPECT_THAT(bought, ElementsAre("gift"));
}

TEST_F(ShopPurchaseTest, ARefusedAdDropsThePurchase) {
    currency->SetCurrency(100);
    AdsEnd(AdOutcome::NoFill);
    // The result of each tap is left unchecked, because the test is about what remains once the ad
    // has been given up.
    for (int tap = 0; tap < 3; ++tap) {
        shop->PurchaseItem("gift");
        run->Seconds(1);
    }
    run->Seconds(AdManager::NETWORK_TIMEOUT);  // Until the ad is given up.
    EXPECT_FALSE(shop->IsAdPurchasePending("gift"));
    // The next ad that closes, started for anything, charges nothing.
    AdsEnd(AdOutcome::Reward);
    ads->ShowRewardAd();
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 100);
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(Item("gift").isPurchased);
}

TEST_F(ShopPurchaseTest, TheChecksAreRepeatedWhenTheAdCloses) {
    currency->SetCurrency(100);
    AdsEnd(AdOutcome::Reward);
    EXPECT_TRUE(shop->PurchaseItem("gift"));
    // The gift costs 20, so the check at closing must refuse it. Relying on the check made at the
    // tap would take the balance to -15.
    currency->SetCurrency(5);  // Spent while the ad played.
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 5);
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(Item("gift").isPurchased);
}

TEST_F(ShopPurchaseTest, AnUnknownAdKindRefusesWithoutAReason) {
    StartShop(Catalogue("BANNER"), Variables);
    currency->SetCurrency(100);
    // Filled beforehand to show that the call empties the reason even when it refuses without one.
    std::string reason = "stale";
    EXPECT_FALSE(shop->PurchaseItem("gift", reason));
    EXPECT_EQ(reason, "");
    EXPECT_EQ(Logged("[ShopManager] 未知的广告类型：BANNER"), 1);
    // Lets enough time pass for an ad to play, so a purchase wrongly left waiting would show up as
    // a charge.
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 100);
}

TEST_F(ShopPurchaseTest, TheRedDotFollowsWhatCanBeBought) {
    const std::string dot(ShopManager::PurchasableRedDot);
    shop->SetCurrency(100);
    EXPECT_TRUE(redDots->IsEventActive(dot));
    shop->SetCurrency(4);  // Less than the cheapest item.
    EXPECT_FALSE(redDots->IsEventActive(dot));
    shop->SetCurrency(10);  // The bun; the letter's condition fails.
    EXPECT_TRUE(redDots->IsEventActive(dot));
    // Costs all 10 gold. One more bun is still allowed by its limit, so it is the empty balance
    // that turns the dot off.
    EXPECT_TRUE(shop->PurchaseItem("bun"));
    EXPECT_FALSE(redDots->IsEventActive(dot));
}

}  // namespace
}  // namespace Reelplot::Testing
