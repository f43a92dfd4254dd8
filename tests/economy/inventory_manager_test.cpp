/*
 * Checks that the inventory is a view of the variable store: an item is held only while its
 * variable reads as a positive count. Tests define variables through WithItems, change them by
 * effects or by using and selling, then compare the store, the inventory and the currency.
 * Refusals are recognised by their log line and by values that did not move.
 */
#include "inventory_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class InventoryManagerTest : public InventoryRun {
protected:
    /// The held items as (name, count), in the manager's order.
    std::vector<std::pair<std::string, int>> Held() {
        std::vector<std::pair<std::string, int>> held;
        for (const InventoryItemData& item : InventoryManager::Instance()->GetAllItems())
            held.emplace_back(item.variableName, item.count);
        return held;
    }

    /// Each event as one line, in the order raised.
    std::vector<std::string> events;

    // Handlers are attached after WithItems has stepped its frame, so events holds only what later
    // changes raise.
    void Listen(InventoryManager& inventory) {
        inventory.OnItemAdded.Add(nullptr, [this](std::string name, InventoryItemData item) {
            events.push_back("added " + name + " " + std::to_string(item.count));
        });
        inventory.OnItemRemoved.Add(nullptr, [this](std::string name) { events.push_back("removed " + name); });
        inventory.OnItemCountChanged.Add(nullptr, [this](std::string name, int old, int count) {
            events.push_back("count " + name + " " + std::to_string(old) + "->" + std::to_string(count));
        });
        inventory.OnInventoryChanged.Add(nullptr, [this] { events.push_back("changed"); });
    }
};

// Halves round to the even neighbour: 2.5 is held as 2 and 3.5 as 4. A true Boolean is left out
// without being a count, text that is no number is left out with one log line, and hp is left out
// despite its 7 because it is not marked as an inventory item.
TEST_F(InventoryManagerTest, HoldsOnlyItemsWhoseValueReadsAsAPositiveCount) {
    VariableData decimal = Item("herb");
    decimal.type = VariableType::Float;
    decimal.defaultValue = "2.5";
    VariableData evenUp = decimal;
    evenUp.name = "ore";
    evenUp.defaultValue = "3.5";
    VariableData flag = Item("charm");
    flag.type = VariableType::Boolean;
    flag.defaultValue = "true";
    VariableData word = Item("note");
    word.type = VariableType::String;
    word.defaultValue = "abc";
    VariableData negative = Item("debt");
    // The minimum is lowered so that -2 lies within the variable's own range and the item is left
    // out for being negative, not raised to 0 first.
    negative.minValue = "-10";
    negative.defaultValue = "-2";
    VariableData notAnItem = Item("hp", 7);
    notAnItem.isInventoryItem = false;

    WithItems({Item("key", 3), Item("empty", 0), decimal, evenUp, flag, word, negative, notAnItem});

    EXPECT_THAT(Held(), ElementsAre(Pair("key", 3), Pair("herb", 2), Pair("ore", 4)));
    EXPECT_EQ(Logged("[背包系统] 变量 note 的值无法转换为数字: abc"), 1);
}

// The count goes 0, 3, 5, 5, 0. Setting 5 over 5 raises nothing, so four effects give three
// events, each followed by one "changed". Reaching zero is reported as a removal, not as a count
// change.
TEST_F(InventoryManagerTest, FollowsEveryChangeOfAnItemVariable) {
    InventoryManager& inventory = WithItems({Item("key")});
    Listen(inventory);

    variables->ApplyEffect(Add("key", "3"));
    variables->ApplyEffect(Add("key", "2"));
    variables->ApplyEffect(Effect("key", VariableEffectOperation::Set, "5"));
    variables->ApplyEffect(Effect("key", VariableEffectOperation::Set, "0"));

    EXPECT_THAT(events, ElementsAre("added key 3", "changed", "count key 3->5", "changed", "removed key", "changed"));
    EXPECT_FALSE(inventory.HasItem("key"));
    EXPECT_EQ(inventory.GetItem("key"), nullptr);
}

// The two potions go 2, 1, 0 while hp goes 0, 10, 20. The third use finds no item, so it returns
// false and the effect is not applied again.
TEST_F(InventoryManagerTest, UsingTakesOneAndAppliesTheUseEffect) {
    InventoryManager& inventory = WithItems({Usable(Item("potion", 2), "hp", "10"), Item("hp", 0)});

    ASSERT_TRUE(inventory.UseItem("potion"));
    EXPECT_EQ(Read("potion"), "1");
    EXPECT_EQ(Read("hp"), "10");
    EXPECT_EQ(inventory.GetItemCount("potion"), 1);

    ASSERT_TRUE(inventory.UseItem("potion"));
    EXPECT_EQ(inventory.GetItem("potion"), nullptr);
    EXPECT_EQ(Read("hp"), "20");

    EXPECT_FALSE(inventory.UseItem("potion"));
    EXPECT_EQ(Logged("[背包系统] 物品不存在: potion"), 1);
    EXPECT_EQ(Read("hp"), "20");
}

// canUse alone is not enough: the use effect here is left at its default, so the use is refused
// before a rock is taken.
TEST_F(InventoryManagerTest, AnItemMarkedUsableWithoutAnEffectCannotBeUsed) {
    VariableData rock = Item("rock", 2);
    rock.canUse = true;
    InventoryManager& inventory = WithItems({rock});

    EXPECT_FALSE(inventory.UseItem("rock"));
    EXPECT_EQ(Logged("[背包系统] 物品不可使用: rock"), 1);
    EXPECT_EQ(Read("rock"), "2");
}

// Gold goes from 100 to 130 and coin mirrors it. A sale that paid both the currency manager and
// the variable behind it would end at 160. The pebble is marked sellable, but a price of 0 refuses
// the sale.
TEST_F(InventoryManagerTest, SellingPaysThePriceInGoldOnce) {
    VariableData coin = Item("coin");
    coin.isInventoryItem = false;
    InventoryManager& inventory = WithItems({Sellable(Item("gem", 2), 30), coin, Sellable(Item("pebble", 1), 0)});
    currency->SetCurrency(100);

    ASSERT_TRUE(inventory.SellItem("gem"));
    EXPECT_EQ(currency->GetCurrency(), 130);
    EXPECT_EQ(Read("coin"), "130");
    EXPECT_EQ(Read("gem"), "1");

    EXPECT_FALSE(inventory.SellItem("pebble"));
    EXPECT_EQ(Logged("[背包系统] 物品不可售卖: pebble"), 1);
    EXPECT_EQ(currency->GetCurrency(), 130);
}

// With no coin variable defined, the price is added in two places: the currency goes from 0 to 30
// and the older variable from 5 to 35.
TEST_F(InventoryManagerTest, WithoutCoinASaleAlsoRaisesTheOlderGoldVariable) {
    VariableData oldGold = Item("金币", 5);
    oldGold.isInventoryItem = false;
    InventoryManager& inventory = WithItems({Sellable(Item("gem", 1), 30), oldGold});

    ASSERT_TRUE(inventory.SellItem("gem"));

    EXPECT_EQ(currency->GetCurrency(), 30);
    EXPECT_EQ(Read("金币"), "35");
    EXPECT_EQ(inventory.GetItem("gem"), nullptr);
}

TEST_F(InventoryManagerTest, IsOneInstanceMadeOnDemand) {
    InventoryManager* made = InventoryManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(InventoryManager::Instance(), made);

    GameObject::Create("Second").AddComponent<InventoryManager>();
    // The second manager is gone after one frame, and the instance made first stays the one
    // returned.
    run->Frames(1);
    EXPECT_EQ(FindObjectsOfType<InventoryManager>().size(), 1u);
    EXPECT_EQ(InventoryManager::Instance(), made);
}

}  // namespace
}  // namespace Reelplot::Testing
