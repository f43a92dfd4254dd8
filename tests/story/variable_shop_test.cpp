/*
 * Checks the shop side of the store: names bound to outside owners, bonuses kept in the shop
 * layer, periodic amounts, the daily reset and the listing of stored keys. FakeOwners stands in
 * for the gold, battle pass and VIP owners and is connected through ports in SetUp, so an effect
 * on a bound name changes its fields and no stored variable. The other tests go through the store
 * and compare its reads, StorageManager's contents or the recorded events.
 */
#include "foundation/storage_manager.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using Layer = VariablePersistenceType;
using Type = VariableType;
using Op = VariableEffectOperation;

/// The owners of the bound names, as the currency, shop and VIP managers behave toward the store.
class FakeOwners : public Component, public GoldOwner, public BattlePassOwner, public VipLevelOwner {
public:
    int GetGold() override { return gold; }
    void SetGold(int amount) override { gold = amount; }
    void AddGold(int amount, Done done) override {
        // Recorded so that a test can tell when gold was added relative to other effects.
        calls.push_back("AddGold");
        if (amount > 0)
            gold += amount;
        // The callback runs in either case, with the outcome and the resulting balance; an amount
        // of 0 or less is refused.
        done(amount > 0, gold);
    }
    void SubtractGold(int amount, Done done) override {
        // Nothing is taken unless the balance covers the whole amount.
        const bool ok = amount > 0 && gold >= amount;
        if (ok)
            gold -= amount;
        done(ok, gold);
    }
    bool HasEnoughGold(int amount) override { return gold >= amount; }

    int GetBattlePassExp() override { return experience; }
    void SetBattlePassExp(int amount) override { experience = std::max(amount, 0); }
    void AddBattlePassExp(int amount) override {
        if (amount > 0)
            experience += amount;
    }
    // Names a variable that no definition in these tests declares, so the store can learn of it
    // only from here.
    std::vector<std::string> OwnedItemEffectVariableNames() override { return {"bought"}; }

    int GetVipLevel() override { return level; }
    void SetVipLevel(int newLevel) override { level = std::clamp(newLevel, 0, 10); }

    int gold = 30;
    int experience = 10;
    int level = 2;
    std::vector<std::string> calls;
};

class VariableShopTest : public VariableFixture {
protected:
    void SetUp() override {
        // Restart does not run SetUp again, so this component and its connections belong to the
        // first run. A test that restarts must not use owners afterwards.
        owners = &chapters->Object().AddComponent<FakeOwners>();
        Port<GoldOwner>::Connect(*owners);
        Port<BattlePassOwner>::Connect(*owners);
        Port<VipLevelOwner>::Connect(*owners);
    }

    void Apply(const char* name, Op operation, const char* value) {
        store->ApplyEffect(Effect(name, operation, value));
    }

    FakeOwners* owners = nullptr;
};

TEST_F(VariableShopTest, RoutesCoinToTheGoldBalance) {
    // The fraction is dropped before the amount reaches the owner: 30 + 12 = 42.
    Apply("coin", Op::Add, "12.9");
    EXPECT_EQ(owners->gold, 42);
    // The bound name matches in any letter case, and its value may be an expression: 42 + 6 = 48.
    Apply("COIN", Op::Add, "2*3");
    EXPECT_EQ(owners->gold, 48);
    // None of these four changes the balance: an empty amount, a negative one, 50 taken from 48,
    // and an operation gold does not support.
    Apply("coin", Op::Add, "");
    Apply("coin", Op::Add, "-1");
    Apply("coin", Op::Subtract, "50");
    Apply("coin", Op::Multiply, "2");
    EXPECT_EQ(owners->gold, 48);
    Apply("coin", Op::Subtract, "8");
    EXPECT_EQ(owners->gold, 40);
    // Set hands the number over without a lower bound, unlike Add and Subtract above. The reads
    // and conditions below then see the owner's balance.
    Apply("coin", Op::Set, "-5");
    EXPECT_EQ(owners->gold, -5);
    EXPECT_EQ(Read("Coin"), "-5");
    EXPECT_TRUE(store->CheckCondition(Condition("coin", VariableOperation::LessThan, "0")));
    EXPECT_TRUE(store->EvaluateCompleteMonitorExpression("coin < 0"));
}

TEST_F(VariableShopTest, RoutesBattlePassExperienceAndVipLevel) {
    Apply("BPEXP", Op::Add, "0");
    EXPECT_EQ(owners->experience, 10);
    // Dividing a bound name by zero leaves it alone, whereas an ordinary variable becomes 0.
    Apply("bpexp", Op::Divide, "0");
    EXPECT_EQ(owners->experience, 10);
    // Whole-number division: 10 / 3 = 3.
    Apply("BPEXP", Op::Divide, "3");
    EXPECT_EQ(owners->experience, 3);
    // 3 - 5 would be -2, but experience stops at 0.
    Apply("BPEXP", Op::Subtract, "5");
    EXPECT_EQ(owners->experience, 0);
    Apply("BPEXP", Op::Add, "2.5");  // Only whole numbers.
    EXPECT_EQ(owners->experience, 0);

    Apply("viplevel", Op::Subtract, "5");
    EXPECT_EQ(owners->level, 0);
    Apply("VIPLevel", Op::Add, "3");
    EXPECT_EQ(owners->level, 3);
    // Multiplying is not supported for the level, so it stays at 3.
    Apply("viplevel", Op::Multiply, "2");
    EXPECT_EQ(owners->level, 3);
    EXPECT_EQ(Read("viplevel"), "3");
}

TEST_F(VariableShopTest, AppliesABatchsOrdinaryEffectsBeforeTheBoundOnes) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "0")});
    store->OnVariableChanged.Add(nullptr, [this](std::string, VariableValue, VariableValue,
                                                 std::optional<VariableEffectOperation>,
                                                 std::optional<bool>) { owners->calls.push_back("hp"); });
    // The gold effect comes first in the list, yet the event for hp must be recorded before the
    // call to AddGold.
    store->ApplyEffectsBatch({Effect("coin", Op::Add, "1"), Effect("hp", Op::Add, "1")});
    EXPECT_THAT(owners->calls, ElementsAre("hp", "AddGold"));
}

TEST_F(VariableShopTest, LeavesBoundNamesAloneWhileTheirOwnersAreAway) {
    // With no owner connected the effect is dropped: the balance stays at 30, and no ordinary
    // variable of that name is created in its place, so reading gives null.
    Port<GoldOwner>::Disconnect();
    Apply("coin", Op::Add, "5");
    EXPECT_EQ(owners->gold, 30);
    EXPECT_EQ(Read("coin"), "null");
}

TEST_F(VariableShopTest, KeepsTheShopBonusAndInfersWhatChanged) {
    store->InitializeVariables({Define("gem", Type::Integer, Layer::Accumulative, "3"),
                                Define("cap", Type::Integer, Layer::Accumulative, "0", "", "10"),
                                Define("hp", Type::Integer, Layer::ChapterConstant, "1")});
    store->SetShopVariable("gem", 2);
    changes.clear();
    // The event carries totals, not bonuses: 3 + 2 = 5 before and 3 + 5 = 8 after. As the value
    // rose, the operation is reported as Add.
    store->SetShopVariable("gem", 5);
    ASSERT_THAT(changes, SizeIs(1));
    EXPECT_EQ(changes[0].oldValue.Text(), "5");
    EXPECT_EQ(changes[0].newValue.Text(), "8");
    EXPECT_EQ(changes[0].operation, Op::Add);
    EXPECT_EQ(changes[0].shop, std::optional<bool>(true));

    store->SetShopVariable("cap", 8);
    // 8 + 5 = 13 is cut to the definition's maximum of 10.
    store->AddShopVariable("cap", 5);
    EXPECT_EQ(store->GetShopVariable("cap").Text(), "10");

    changes.clear();
    store->SetShopVariable("hp", 4);  // A chapter variable never shows its bonus.
    EXPECT_EQ(changes[0].operation, Op::Set);
    EXPECT_EQ(changes[0].oldValue, changes[0].newValue);

    // Taking 9 from a bonus of 5 stops at 0.
    store->SubtractShopVariable("gem", 9);
    EXPECT_EQ(store->GetShopVariable("gem").Text(), "0");
    // The list keeps names in the order they first got a shop value, each once, although gem was
    // set more than once.
    EXPECT_EQ(StorageManager::GetString(std::string(VariableManager::ShopVarNamesKey)), R"(["gem","cap","hp"])");
}

TEST_F(VariableShopTest, RestoresShopValuesOfNamesWithoutDefinition) {
    store->InitializeVariables({});
    store->SetShopVariable("ad_bonus", 3);
    // Chosen above 999, the bound given to a variable that an effect defines, so a bounded read
    // would fail the condition below.
    store->SetShopVariable("ad_gems", 1500);
    Restart();
    store->InitializeVariables({});
    EXPECT_TRUE(store->IsReady());
    EXPECT_EQ(store->GetShopVariable("ad_bonus").Text(), "3");
    // Read as the shop layer holds it, not bounded like a variable that only storage knows.
    EXPECT_TRUE(store->CheckCondition(Condition("ad_gems", VariableOperation::GreaterOrEqual, "1000")));
    EXPECT_EQ(store->GetShopVariable("ad_gems").Text(), "1500");
}

TEST_F(VariableShopTest, KeepsAShopValueInTheTypeItIsLoadedBy) {
    const std::vector<VariableData> definitions{Define("gem", Type::Integer, Layer::Accumulative, "0"),
                                                Define("rate", Type::Float, Layer::Accumulative, "0")};
    store->InitializeVariables(definitions);
    // The value is converted when it is set, not only when it is loaded again: 2.5 becomes 2 for
    // an integer, 2 becomes 2.0 for a float, and a name without definition is held as a float. The
    // reads after the restart must therefore agree with those before it.
    store->SetShopVariable("gem", 2.5f);
    store->AddShopVariable("rate", 2);
    store->SetShopVariable("ad_bonus", 3);
    EXPECT_EQ(store->GetShopVariable("gem"), VariableValue(2));
    EXPECT_EQ(store->GetShopVariable("rate"), VariableValue(2.0f));
    EXPECT_EQ(store->GetShopVariable("ad_bonus"), VariableValue(3.0f));
    Restart();
    store->InitializeVariables(definitions);
    EXPECT_EQ(store->GetShopVariable("gem"), VariableValue(2));
    EXPECT_EQ(store->GetShopVariable("ad_bonus"), VariableValue(3.0f));
}

TEST_F(VariableShopTest, SumsAChapterVariableOverAllChaptersForTheGameValue) {
    chapters->chapters = {"ch1", "ch2"};
    store->InitializeVariables(
        {Define("trust", Type::Integer, Layer::ChapterConstant, "0"), Define("pass", Type::Integer, Layer::Shop, "0")});
    store->SetVariable("trust", 5);
    // Later writes go to the second chapter's own value. An ordinary read then sees only 7, while
    // the game value adds both chapters, 5 + 7 = 12.
    chapters->current = "ch2";
    store->SetVariable("trust", 7);
    EXPECT_EQ(Read("trust"), "7");
    EXPECT_EQ(store->GetGameVariable("trust"), VariableValue(12));
    // A variable of the shop layer has no game part, so its game value is empty rather than 0.
    EXPECT_EQ(store->GetGameVariable("pass"), VariableValue());
}

TEST_F(VariableShopTest, AddsThePeriodicAmountsToTheShopLayer) {
    VariableData energy = Define("energy", Type::Integer, Layer::Accumulative, "0");
    energy.addValueForDay = 1;
    energy.newUserAddValueForDay = {5, 3};
    energy.addValueForWeek = 10;
    store->InitializeVariables({energy});
    // The daily amount comes each time, 3 * 1 = 3, while the new user's list gives 5 and 3 and
    // then nothing, as the third index lies past its end: 3 + 8 = 11.
    for (int trigger = 0; trigger < 3; ++trigger) {
        store->ApplyDailyFixedValues();
        store->ApplyNewUserDailyFixedValue(trigger);
    }
    EXPECT_EQ(Read("energy"), "11");
    store->ApplyWeeklyFixedValues();
    // No weekly amounts for new users and no monthly amount are defined, so only the weekly 10 is
    // added: 11 + 10 = 21.
    store->ApplyNewUserWeeklyFixedValue(0);
    store->ApplyMonthlyFixedValues();
    EXPECT_EQ(Read("energy"), "21");
}

TEST_F(VariableShopTest, ResetsDailyVariablesAndAnnouncesTheResetTwice) {
    VariableData tries = Define("tries", Type::Float, Layer::Accumulative, "10");
    tries.isResetDaily = true;
    store->InitializeVariables({tries});
    changes.clear();
    store->ResetValueDaily();
    ASSERT_THAT(changes, SizeIs(2));
    EXPECT_EQ(changes[0].operation, Op::Set);
    // The second event differs in form from the first: it carries the old value as text, the new
    // one as an integer although the variable is a float, and no operation.
    EXPECT_EQ(changes[1].oldValue, VariableValue("10"));
    EXPECT_EQ(changes[1].newValue, VariableValue(0));
    EXPECT_EQ(changes[1].operation, std::nullopt);
    EXPECT_EQ(store->GetVariable("tries"), VariableValue(0.0f));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(StorageManager::GetFloat("Accumulative_tries", -1), 0);
}

TEST_F(VariableShopTest, ListsTheStoredKeysOfKnownVariables) {
    StorageManager::SetInt("ShopEffect_好感度", 2);
    StorageManager::SetInt("Accumulative_bought", 1);
    store->InitializeVariables({Define("gold", Type::Integer, Layer::Accumulative, "0")});
    // The last key is listed because the item owner names its variable, though no definition does.
    // The order is checked as well: the defined variable, then the shop effect, then the owned
    // item's.
    EXPECT_THAT(store->GetAllStorageManagerKeys(),
                ElementsAre("Accumulative_gold", "ShopEffect_好感度", "Accumulative_bought"));
}

}  // namespace
}  // namespace Reelplot::Testing
