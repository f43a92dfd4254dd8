/*
 * Checks that a battle pass item pays its reward once, whether it is won by experience or by an
 * unlock, and that experience and item state outlive a restart. The fixture starts the shop, then
 * subscribes to the unlock event, so each test can compare three traces of a win: the balance or
 * variable, the item's flags and the ids collected in `unlocked`. Further tests follow the red
 * dot, the lower bound of experience and its link to the BPEXP variable.
 */
#include "foundation/storage_manager.h"
#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

/// Two rewards of the pass: 50 gold at 80 experience, a costume at 120.
constexpr std::string_view Pass = R"({"categories": [{"id": "bp", "name": "战令", "items": [
    {"id": "gold", "name": "金币", "isBattlePassItem": true, "battlePassLevel": 1, "bpExp": 80,
     "effects": [{"variableName": "COIN", "value": "50"}]},
    {"id": "dress", "name": "礼服", "isBattlePassItem": true, "battlePassLevel": 2, "bpExp": 120,
     "effects": [{"variableName": "礼服", "value": "1", "operation": 4}]}]}]})";

class BattlePassTest : public ShopRun {
protected:
    BattlePassTest() {
        StartShop(Pass);
        shop->OnBattlePassItemUnlocked.Add(nullptr, [this](const ShopItem& item) { unlocked.push_back(item.id); });
    }

    bool DotOn() { return redDots->IsEventActive(std::string(ShopManager::BattlePassUnlockRedDot)); }

    // Gets one id per raised event, so an item paid twice would appear here twice.
    std::vector<std::string> unlocked;
};

TEST_F(BattlePassTest, AClaimByExperiencePaysOnceAndSurvivesAReload) {
    // 79 is one short of gold's 80, so this claim is refused and pays nothing. The next single
    // point reaches 80 exactly, which is enough.
    shop->AddBattlePassExp(79);
    EXPECT_FALSE(shop->CanClaimBattlePassItem("gold"));
    shop->ClaimBattlePassItem("gold");
    EXPECT_EQ(currency->GetCurrency(), 0);
    shop->AddBattlePassExp(1);
    shop->ClaimBattlePassItem("gold");
    shop->ClaimBattlePassItem("gold");
    shop->UnlockBattlePassItem("gold");  // Already won: no second payment.
    EXPECT_EQ(currency->GetCurrency(), 50);
    EXPECT_THAT(Toasts(), Contains("获得 50 金币！"));
    EXPECT_THAT(unlocked, ElementsAre("gold"));
    Restart();
    EXPECT_EQ(shop->GetBattlePassExp(), 80);
    EXPECT_TRUE(Item("gold").isClaimed);
    // A claim sets this flag as well as isClaimed, whereas an unlock by ad leaves isClaimed false.
    EXPECT_TRUE(Item("gold").isVideoUnlocked);
    EXPECT_FALSE(shop->CanClaimBattlePassItem("gold"));
    EXPECT_EQ(currency->GetCurrency(), 50);
}

TEST_F(BattlePassTest, AnEarlyClaimAddsTheMissingExperienceAndPaysOnce) {
    shop->AddBattlePassExp(30);
    for (int tap = 0; tap < 2; ++tap) {
        // On the first tap 120 - 30 = 90 is missing and gets added. On the second nothing is
        // missing, so experience stays at 120 and the repeated claim raises no second event.
        const int missing = Item("dress").bpExp - shop->GetBattlePassExp();
        if (missing > 0)
            shop->AddBattlePassExp(missing);
        shop->ClaimBattlePassItem("dress");
    }
    EXPECT_EQ(shop->GetBattlePassExp(), 120);
    EXPECT_EQ(ShopValue("礼服"), "1");
    EXPECT_THAT(unlocked, ElementsAre("dress"));
}

TEST_F(BattlePassTest, AnItemUnlockedByAnAdCannotBeClaimedToo) {
    shop->UnlockBattlePassItem("gold");
    // 200 is well above gold's 80, so the refusal below comes from the earlier unlock and not from
    // a lack of experience.
    shop->AddBattlePassExp(200);
    EXPECT_FALSE(shop->CanClaimBattlePassItem("gold"));
    shop->ClaimBattlePassItem("gold");
    EXPECT_EQ(currency->GetCurrency(), 50);
    EXPECT_TRUE(redDots->IsEventActive(std::string(ShopManager::PurchasableGoodsRedDot)));
    Restart();
    EXPECT_TRUE(Item("gold").isVideoUnlocked);
    EXPECT_FALSE(Item("gold").isClaimed);
    shop->UnlockBattlePassItem("nothing");
    EXPECT_EQ(Logged("[ShopManager] 找不到战令商品: nothing"), 1);
}

TEST_F(BattlePassTest, TheRedDotTellsWhenAnItemCanBeClaimed) {
    // 105 in total covers gold (80) but not the dress (120). Once gold is claimed, 110 leaves
    // nothing to claim and the dot goes out; 120 lights it again for the dress.
    shop->SetBattlePassExp(100);
    shop->AddBattlePassExp(5);
    EXPECT_TRUE(DotOn());
    shop->ClaimBattlePassItem("gold");
    shop->AddBattlePassExp(5);
    EXPECT_FALSE(DotOn());
    shop->AddBattlePassExp(10);
    EXPECT_TRUE(DotOn());
    shop->SetBattlePassExp(0);  // A story may set it too.
    EXPECT_FALSE(DotOn());
}

TEST_F(BattlePassTest, ExperienceNeverGoesBelowZeroNorMovesForNothing) {
    std::vector<int> raised;
    shop->OnBattlePassExpChanged.Add(nullptr, [&raised](int total) { raised.push_back(total); });
    shop->AddBattlePassExp(0);
    shop->AddBattlePassExp(-5);
    shop->SetBattlePassExp(-10);
    EXPECT_THAT(raised, ElementsAre(0));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(StorageManager::GetInt("BattlePassExp", -1), 0);
}

TEST_F(BattlePassTest, StoryEffectsOnBPEXPReachTheExperience) {
    // The two spellings reach the same experience: 0 + 30 - 25 = 5.
    variables->ApplyEffect({.variableName = "BPEXP", .value = "30", .operation = VariableEffectOperation::Add});
    variables->ApplyEffect({.variableName = "bpexp", .value = "25", .operation = VariableEffectOperation::Subtract});
    EXPECT_EQ(shop->GetBattlePassExp(), 5);
    EXPECT_EQ(variables->GetVariable("BPEXP").Text(), "5");
    Restart();
    EXPECT_EQ(variables->GetVariable("BPEXP").Text(), "5");
}

}  // namespace
}  // namespace Reelplot::Testing
