/*
 * Starts the shop on small JSON documents and checks what it makes of them: records, warnings,
 * purchase conditions, ad unlocks and stack counts. Tests load a document with StartShop, mostly
 * one category wrapped by OneCategory, then read the records through Item or categories and act
 * through shop, currency and variables. Warnings are checked by counting log lines with Logged.
 * Restart starts the shop anew with what was stored, so a value expected after it must have been
 * saved.
 */
#include "foundation/storage_manager.h"
#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Operation = VariableEffectOperation;
using ::testing::ElementsAre;

class ShopDocumentTest : public ShopRun {};

/// Shop-layer numbers that the items below count and test.
constexpr std::string_view Variables = R"([
    {"name": "库存", "type": 2, "persistenceType": 2, "defaultValue": "0"},
    {"name": "包子", "type": 1, "persistenceType": 2, "defaultValue": "0"},
    {"name": "a", "type": 1, "persistenceType": 2, "defaultValue": "0"},
    {"name": "b", "type": 1, "persistenceType": 2, "defaultValue": "0"}])";

// Keeps the order of the item's effects, so ElementsAre can match the parsed operations one by one
// against the document.
std::vector<Operation> Operations(const ShopItem& item) {
    std::vector<Operation> operations;
    for (const VariableEffect& effect : item.effects)
        operations.push_back(effect.operation);
    return operations;
}

TEST_F(ShopDocumentTest, EditorOperationCodesAreRewrittenByPosition) {
    // The numbers are the document's own codes, not values of the enum. Code 0 becomes Add and 2
    // becomes Multiply. 4 means Set, and so does whatever has no meaning here: 7, -1 and a missing
    // code.
    StartShop(OneCategory(R"({"id": "a", "effects": [
        {"variableName": "x", "operation": 0}, {"variableName": "x", "operation": 4},
        {"variableName": "x", "operation": 7}, {"variableName": "x", "operation": -1},
        {"variableName": "x"}, {"variableName": "x", "operation": 2}]})"));
    EXPECT_THAT(Operations(Item("a")), ElementsAre(Operation::Add, Operation::Set, Operation::Set, Operation::Set,
                                                   Operation::Set, Operation::Multiply));
}

TEST_F(ShopDocumentTest, ADuplicateIdIsWarnedAboutAndKeptInStepWithItsFirst) {
    StartShop(R"({"categories": [
        {"id": "c1", "name": "甲", "items": [{"id": "tea", "name": "茶", "price": 5, "isRepeatablePurchase": true}]},
        {"id": "c2", "name": "乙", "items": [{"id": "tea", "name": "茶", "price": 5, "isRepeatablePurchase": true}]}]})");
    // The warning names the category that had the id first and then the one that repeats it.
    EXPECT_EQ(Logged("重复商品 id=tea 名称=茶 首次分类=甲 当前分类=乙"), 1);
    currency->SetCurrency(10);
    EXPECT_TRUE(shop->PurchaseItem("tea"));
    // The purchase goes by id, yet the record in the second category must show it too. Without
    // that the same tea would look bought in one category and unbought in the other.
    EXPECT_EQ(shop->categories[1].items[0].count, 1);
    EXPECT_TRUE(shop->categories[1].items[0].isPurchased);
}

TEST_F(ShopDocumentTest, WithoutADocumentTheShopIsEmptyButLoaded) {
    // No document was given, so the shop logs the path it looked for and still counts as loaded,
    // with no categories.
    Restart();
    EXPECT_TRUE(shop->IsShopDataLoaded());
    EXPECT_TRUE(shop->GetCategories().empty());
    EXPECT_EQ(Logged("[ShopManager] 未找到商店数据文件: GameProduceFiles/Configs/ShopData"), 1);
    // Valid JSON without a "categories" list gets a different message from a missing file, and
    // again leaves the shop empty.
    StartShop(R"({"nothing": []})");
    EXPECT_TRUE(shop->GetCategories().empty());
    EXPECT_EQ(Logged("[ShopManager] 商店数据格式不正确"), 1);
}

TEST_F(ShopDocumentTest, ACategoryIsFoundByIdBeforeName) {
    StartShop(R"({"categories": [{"id": "x", "name": "y"}, {"id": "y", "name": "z"}]})");
    // "y" is the name of the first category and the id of the second. The id wins although the
    // first stands earlier; "z" is no id, so the names are searched.
    EXPECT_EQ(shop->GetCategory("y"), &shop->categories[1]);
    EXPECT_EQ(shop->GetCategory("z"), &shop->categories[1]);
    EXPECT_EQ(shop->GetCategory("w"), nullptr);
}

TEST_F(ShopDocumentTest, AFreeVideoRewardUnlocksByTheAdsWatched) {
    // Stored before the shop starts, so that the two ads are already counted when the items are
    // loaded.
    StorageManager::SetInt("TotalAdCount", 2);
    StartShop(OneCategory(R"({"id": "free", "name": "花絮", "isVideoReward": true, "requiredAdCount": 3},
                             {"id": "open", "isVideoReward": true})"));
    EXPECT_TRUE(Item("open").isVideoUnlocked);
    EXPECT_EQ(shop->GetVideoUnlockProgress("open"), 1);  // Nothing to watch.
    EXPECT_FALSE(Item("free").isVideoUnlocked);
    // Two of the three required ads have been watched; the next one brings the total to 3 and
    // unlocks the item.
    EXPECT_FLOAT_EQ(shop->GetVideoUnlockProgress("free"), 2.0f / 3);
    shop->WatchAdForItem("free");
    EXPECT_TRUE(Item("free").isVideoUnlocked);
    EXPECT_EQ(shop->GetVideoUnlockProgress("free"), 1);
    // An unlocked item takes no further ad: the total is still 3 after the restart below.
    shop->WatchAdForItem("free");
    EXPECT_EQ(Logged("[ShopManager] 商品 花絮 已经解锁"), 1);
    Restart();
    EXPECT_EQ(shop->GetTotalAdCount(), 3);
    EXPECT_TRUE(Item("free").isVideoUnlocked);
}

TEST_F(ShopDocumentTest, AStackVariableShowsItsValueAsACount) {
    StartShop(OneCategory(R"({"id": "s", "isRealInventoryItem": true, "stackVariableName": "库存", "count": 9},
                             {"id": "bare", "name": "无名", "isRealInventoryItem": true, "count": -2})"),
              Variables);
    struct Case {
        VariableValue value;
        int shown;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A negative number and text
    // that is no number both give 0.
    const std::vector<Case> cases = {
        {2.5f, 2}, {3.5f, 4}, {std::string("7"), 7}, {std::string("-3"), 0}, {std::string("abc"), 0}, {6, 6}};
    for (const Case& step : cases)
        EXPECT_EQ(ShopItem::ParseNonNegativeCount(step.value), step.shown) << step.value.Text();
    variables->SetShopVariable("库存", 3.5f);
    // The variable's 3.5 is shown as 4; the document's count of 9 is not used while a stack
    // variable is named.
    EXPECT_EQ(Item("s").GetDisplayStackCount(), 4);
    // With no stack variable the item's count is used, and -2 is raised to 0.
    EXPECT_EQ(Item("bare").GetDisplayStackCount(), 0);
    EXPECT_EQ(Logged("[ShopItem] 商品 '无名' 已标记为真库存展示，但未配置 stackVariableName，展示将回退为 count。"), 1);
}

TEST_F(ShopDocumentTest, ARepeatableStockItemAddsToItsVariableAtEachPurchase) {
    StartShop(OneCategory(R"({"id": "bun", "price": 1, "isRepeatablePurchase": true, "isRealInventoryItem": true,
        "stackVariableName": "包子", "effects": [{"variableName": "包子", "value": "1", "operation": 4}]})"),
              Variables);
    currency->SetCurrency(5);
    shop->PurchaseItem("bun");
    shop->PurchaseItem("bun");
    // The effect says "set to 1", which would leave 1 after two purchases. For a real stock item
    // the purchase adds instead: 0 + 1 + 1 = 2.
    EXPECT_EQ(Item("bun").GetDisplayStackCount(), 2);
    EXPECT_EQ(Item("bun").effects[0].operation, Operation::Set);  // The document's effect stays as it was.
}

TEST_F(ShopDocumentTest, ConditionsCombineByTheirLogic) {
    const std::string conditions = R"("purchaseConditions": [
        {"type": "variable_greater", "key": "a", "intValue": 1}, {"type": "variable_less", "key": "b", "intValue": 0}])";
    // Both items ask for a > 1 and b < 0. An unknown logic such as "xor" is taken as AND.
    StartShop(OneCategory(R"({"id": "or", "purchaseConditionLogic": "OR", )" + conditions + R"(},
        {"id": "and", "purchaseConditionLogic": "xor", "hideWhenConditionNotMet": true, )" +
                          conditions + R"(},
        {"id": "odd", "purchaseConditions": [{"type": "chapter_completed", "key": "ch9"}, {"type": "Coin"}]})"),
              Variables);
    std::string reason;
    // With a and b both at 0 neither condition holds, and the reason is that of the first one.
    EXPECT_FALSE(shop->CanPurchase(&Item("or"), reason));
    EXPECT_EQ(reason, "a需要大于1");
    variables->SetShopVariable("a", 2);
    EXPECT_TRUE(shop->CanPurchase(&Item("or"), reason));
    // a is 2 by now, but b is 0 and 0 < 0 fails. Under AND that one failure refuses the purchase
    // and, with hideWhenConditionNotMet, takes the item out of the shop.
    EXPECT_FALSE(shop->CanPurchase(&Item("and"), reason));
    EXPECT_EQ(reason, "b需要小于0");
    EXPECT_FALSE(Item("and").ShouldShowInShop());
    // No chapter manager in this run: the chapter cannot be told completed. An unknown type always holds.
    EXPECT_FALSE(shop->CanPurchase(&Item("odd"), reason));
    EXPECT_EQ(reason, "需要完成章节：ch9");
}

TEST_F(ShopDocumentTest, UsingAnItemAppliesItsEffectsAndSpendsOne) {
    // The trigger is written in capitals here and in small letters elsewhere; both delay the
    // effect until the item is used.
    StartShop(OneCategory(R"({"id": "key", "price": 3, "effectTrigger": "USE",
        "effects": [{"variableName": "门", "value": "1", "operation": 0}]})"));
    currency->SetCurrency(3);
    EXPECT_TRUE(shop->PurchaseItem("key"));
    EXPECT_EQ(ShopValue("门"), "0");  // Kept for its use.
    EXPECT_EQ(Item("key").count, 1);
    EXPECT_TRUE(shop->UseItem("key"));
    EXPECT_EQ(ShopValue("门"), "1");
    // The count is back at 0, so a second use is refused and the count does not go below zero.
    EXPECT_FALSE(shop->UseItem("key"));
    EXPECT_EQ(Item("key").count, 0);
}

}  // namespace
}  // namespace Reelplot::Testing
