/*
 * Checks the currency manager by writing down its events as strings and comparing whole sequences.
 * Listeners on the manager's four events and the callback given to an operation append to the same
 * list, so their order relative to each other is tested too. Tests empty that list between steps
 * to keep each comparison to one operation. Later tests cover what survives a restart, a duplicate
 * manager, the story variable "coin" and the demo buttons.
 */
#include "currency_run.h"
#include "economy/currency_manager.h"
#include "economy/currency_system_demo.h"
#include "foundation/storage_manager.h"
#include "story/variable_effect.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Every notice of the manager, and the callback, in the order they came.
class CurrencyManagerTest : public CurrencyRun {
protected:
    // The base constructor has already started the run, so currency is set here. The listeners
    // belong to that manager: a test that calls Start and still wants to hear events must call
    // Listen again.
    CurrencyManagerTest() { Listen(); }

    void Listen() {
        heard.clear();
        currency->OnCurrencyChanged.Add(nullptr, [this](std::string type, int old, int now, int change) {
            heard.push_back(fmt::format("changed {} {} {} {}", type, old, now, change));
        });
        currency->OnCurrencyAdded.Add(nullptr, [this](std::string type, int old, int now, int amount) {
            heard.push_back(fmt::format("added {} {} {} {}", type, old, now, amount));
        });
        currency->OnCurrencySubtracted.Add(nullptr, [this](std::string type, int old, int now, int amount) {
            heard.push_back(fmt::format("subtracted {} {} {} {}", type, old, now, amount));
        });
        currency->OnCurrencyInsufficient.Add(nullptr, [this](std::string type, int balance, int required) {
            heard.push_back(fmt::format("insufficient {} {} {}", type, balance, required));
        });
    }

    // The stored number is read when the callback runs, so "callback true 70 stored 70" proves the
    // write came first. The key is fixed to gold, so this suits operations on gold only.
    CurrencyManager::Result Callback() {
        return [this](bool success, int balance) {
            // The balance is stored before anybody hears of it.
            heard.push_back(
                fmt::format("callback {} {} stored {}", success, balance, StorageManager::GetInt("Currency_gold")));
        };
    }

    std::vector<std::string> heard;
};

TEST_F(CurrencyManagerTest, ChangesAreStoredThenAnnouncedThenCalledBack) {
    currency->SetCurrency(100);
    EXPECT_THAT(heard, ElementsAre("changed gold 0 100 100"));
    heard.clear();

    // The two notices differ in sign: "changed" carries -30, "subtracted" carries the amount
    // taken, 30.
    EXPECT_TRUE(currency->SubtractCurrency(30, "gold", Callback()));
    EXPECT_THAT(heard,
                ElementsAre("changed gold 100 70 -30", "subtracted gold 100 70 30", "callback true 70 stored 70"));
    heard.clear();

    EXPECT_EQ(currency->AddCurrency(5, "gold", Callback()), 75);
    EXPECT_THAT(heard, ElementsAre("changed gold 70 75 5", "added gold 70 75 5", "callback true 75 stored 75"));
    heard.clear();

    // A set raises "changed" alone, even when it lowers the balance; the added and subtracted
    // notices belong to the other two operations.
    currency->SetCurrency(50);
    EXPECT_THAT(heard, ElementsAre("changed gold 75 50 -25"));
    heard.clear();

    // Spending exactly the whole balance is allowed: 50 from 50 leaves 0.
    EXPECT_TRUE(currency->SubtractCurrency(50, "gold", Callback()));
    EXPECT_EQ(currency->GetCurrency(), 0);
}

TEST_F(CurrencyManagerTest, RefusalsChangeNothingAndSayWhy) {
    currency->SetCurrency(40);
    heard.clear();
    // Each call turns the operation's own answer into true for a proper refusal: AddCurrency must
    // return the unchanged 40, SubtractCurrency must return false.
    struct Case {
        const char* what;
        std::function<bool()> call;
        std::vector<std::string> heard;
        const char* logged;
    };
    // An amount of 0 or below is refused before the balance matters, so only the callback hears of
    // it. Asking 41 of 40, the smallest shortfall, also raises the insufficient notice.
    const std::vector<Case> cases = {
        {"add 0",
         [&] { return currency->AddCurrency(0, "gold", Callback()) == 40; },
         {"callback false 40 stored 40"},
         "【货币系统】增加的gold数量必须大于0，当前值：0"},
        {"subtract -3",
         [&] { return !currency->SubtractCurrency(-3, "gold", Callback()); },
         {"callback false 40 stored 40"},
         "【货币系统】扣除的gold数量必须大于0，当前值：-3"},
        {"subtract 41",
         [&] { return !currency->SubtractCurrency(41, "gold", Callback()); },
         {"insufficient gold 40 41", "callback false 40 stored 40"},
         "【货币系统】gold不足：当前40，需要41"},
    };
    for (const Case& c : cases) {
        heard.clear();
        // Emptied for each case so that the single expected log line can only come from this call.
        lines.clear();
        EXPECT_TRUE(c.call()) << c.what;
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(Logged(c.logged), 1) << c.what;
        EXPECT_EQ(currency->GetCurrency(), 40) << c.what;
    }
}

TEST_F(CurrencyManagerTest, APurchaseOfNothingIsRefusedAndAFailedOneLogsTwice) {
    currency->SetCurrency(10);
    std::vector<std::string> results;
    auto record = [&results](bool success, int remaining, const std::string& item) {
        results.push_back(fmt::format("{} {} {}", success, remaining, item));
    };
    EXPECT_FALSE(currency->Purchase(0, "hat", "gold", record));
    EXPECT_EQ(Logged("【货币系统】购买金额必须大于0：0"), 1);
    heard.clear();
    // The shortfall is logged once for the balance and once with the item's name, yet the
    // insufficient notice comes a single time.
    EXPECT_FALSE(currency->Purchase(11, "hat", "gold", record));
    EXPECT_EQ(Logged("【货币系统】gold不足：当前10，需要11"), 1);
    EXPECT_EQ(Logged("【货币系统】购买物品 hat 失败，gold不足"), 1);
    EXPECT_THAT(heard, ElementsAre("insufficient gold 10 11"));
    EXPECT_TRUE(currency->Purchase(10, "hat", "gold", record));
    // The callback comes once for each purchase, refused or not, with what is left: 10, 10, then
    // 0.
    EXPECT_THAT(results, ElementsAre("false 10 hat", "false 10 hat", "true 0 hat"));
}

TEST_F(CurrencyManagerTest, TypesAreKeptApartAndANeverStoredOneIsZero) {
    EXPECT_EQ(currency->GetCurrency("gem"), 0);
    EXPECT_TRUE(currency->HasEnoughCurrency(0, "gem"));
    EXPECT_FALSE(currency->HasEnoughCurrency(1, "gem"));
    // The type is part of the storage key, so this gain lands in "Currency_gem" and the default
    // type, gold, stays at 0.
    currency->AddCurrency(7, "gem");
    EXPECT_EQ(currency->GetCurrency("gem"), 7);
    EXPECT_EQ(currency->GetCurrency(), 0);
    EXPECT_EQ(StorageManager::GetInt("Currency_gem"), 7);
}

TEST_F(CurrencyManagerTest, AGainPastTheLargestBalanceStopsThere) {
    constexpr int largest = std::numeric_limits<int>::max();
    currency->SetCurrency(largest - 2);
    heard.clear();
    // Only 2 of the 5 fit below the limit. Both notices carry that 2, the change that took place,
    // and not the amount asked for.
    EXPECT_EQ(currency->AddCurrency(5), largest);
    EXPECT_THAT(heard, ElementsAre(fmt::format("changed gold {} {} 2", largest - 2, largest),
                                   fmt::format("added gold {} {} 2", largest - 2, largest)));
}

TEST_F(CurrencyManagerTest, TheBalanceIsReadFromTheStoreEachTimeAndOutlivesTheRun) {
    StorageManager::SetInt("Currency_gold", 12);  // Written by another path.
    EXPECT_EQ(currency->GetCurrency(), 12);
    currency->AddCurrency(3);
    // Start replaces the run but keeps the folders, so the 12 + 3 = 15 read below must come from
    // the data on disk.
    Start();
    EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(), 15);
}

TEST_F(CurrencyManagerTest, ASecondManagerGoesQuietlyAndTheFirstKeepsWorking) {
    GameObject& second = GameObject::Create("Another");
    second.AddComponent<CurrencyManager>();
    // The duplicate is looked for only after a frame, which gives its removal time to happen.
    run->Frames(1);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
    EXPECT_EQ(CurrencyManager::Instance(), currency);
    currency->AddCurrency(1);
    EXPECT_THAT(heard, ElementsAre("changed gold 0 1 1", "added gold 0 1 1"));
}

TEST_F(CurrencyManagerTest, TheStoryVariableCoinIsTheGoldBalance) {
    currency->SetCurrency(20);
    heard.clear();
    // CurrencyRun connects the manager as the owner of gold, which is why "coin" reads 20 without
    // ever being defined here.
    EXPECT_EQ(variables->GetVariable("coin").AsInt(), 20);
    VariableEffect gain;
    gain.variableName = "coin";
    gain.operation = VariableEffectOperation::Add;
    gain.value = "5";
    variables->ApplyEffect(gain);
    // The copy changes name, operation and value. "coin", "Coin" and "COIN" all reach the same
    // balance: 20 + 5 - 8 = 17, with the same notices as direct calls.
    VariableEffect spend = gain;
    spend.variableName = "Coin";
    spend.operation = VariableEffectOperation::Subtract;
    spend.value = "8";
    variables->ApplyEffect(spend);
    EXPECT_EQ(currency->GetCurrency(), 17);
    EXPECT_THAT(heard, ElementsAre("changed gold 20 25 5", "added gold 20 25 5", "changed gold 25 17 -8",
                                   "subtracted gold 25 17 8"));
    EXPECT_EQ(variables->GetVariable("COIN").AsInt(), 17);
}

}  // namespace
}  // namespace Reelplot::Testing

namespace Reelplot::Testing {
namespace {

TEST_F(CurrencyManagerTest, TheDemoButtonsChangeGoldAndWarnOfAShortfall) {
    CurrencySystemDemo& demo = GameObject::Create("Demo").AddComponent<CurrencySystemDemo>();
    run->Frames(1);
    demo.AddLargeAmount();
    // The large amount covers two purchases at 500 each. The third finds 0 and gives the one
    // warning counted below.
    demo.BuyItem();
    demo.BuyItem();
    demo.BuyItem();
    EXPECT_EQ(currency->GetCurrency(), 0);
    EXPECT_EQ(Logged("【货币系统演示】金币不足！当前：0，需要：500"), 1);
    demo.AddSmallAmount();
    demo.SubtractAmount();
    EXPECT_EQ(currency->GetCurrency(), 50);
    demo.ResetCurrency();
    EXPECT_EQ(currency->GetCurrency(), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
