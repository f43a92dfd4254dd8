// The sample game's shop and battle pass, over its own documents: each item is bought or refused as the sample
// means it to be, and the end of chapter 1 fills the battle pass through the variable store.
#include "shop_run.h"
#include "story/general_json_reader.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::Contains;

std::string SampleDocument(const std::string& relative) {
    std::ifstream file(REELPLOT_SOURCE_FOLDER "/sample/resources/GameProduceFiles/Configs/" + relative);
    EXPECT_TRUE(file) << relative;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The effects of one of the sample's video nodes, as the chapter document writes them.
std::vector<VariableEffect> NodeEffects(const std::string& chapter, const std::string& nodeId) {
    GeneralJson tree;
    EXPECT_EQ(ParseGeneralJson(SampleDocument("ChaptersData/" + chapter), tree), "");
    std::vector<VariableEffect> effects;
    for (const GeneralJson& node : tree["videoNodes"])
        if (node.value("nodeId", "") == nodeId) {
            EXPECT_EQ(ReadGeneralJson(node["effects"], effects), "");
        }
    EXPECT_FALSE(effects.empty()) << nodeId;
    return effects;
}

class SampleShopTest : public ShopRun {
protected:
    SampleShopTest() {
        StartShop(SampleDocument("ShopData.json"), SampleDocument("Variables/Variables.json"));
        currency->SetCurrency(200);
    }

    std::string Buy(const std::string& id) {
        std::string reason;
        if (!shop->CanPurchase(&Item(id), reason))
            return reason;
        return shop->PurchaseItem(id, reason) ? "bought" : reason;
    }

    int Value(const std::string& name) { return ShopItem::ParseNonNegativeCount(variables->GetVariable(name)); }

    /// Sets the story's part of a variable so that with the shop's bonus it reads `total`.
    void SetTotal(const std::string& name, int total) {
        const int story = ShopItem::ParseNonNegativeCount(variables->GetGameVariable(name));
        variables->SetVariable(name, total - (Value(name) - story));
    }
};

TEST_F(SampleShopTest, TheLaneStallSellsEachItemAsItSays) {
    EXPECT_EQ(Buy("ginger_tea"), "bought");
    EXPECT_EQ(Value("勇气"), 1);
    EXPECT_EQ(Buy("ginger_tea"), "商品已购买");

    // Candies go into the backpack one at a time, five at most.
    for (int candy = 1; candy <= 5; ++candy) {
        EXPECT_EQ(Buy("ginger_candy"), "bought");
        EXPECT_EQ(Item("ginger_candy").GetDisplayStackCount(), candy);
    }
    EXPECT_EQ(Buy("ginger_candy"), "已达购买上限");
    EXPECT_FALSE(Item("ginger_candy").ShouldShowInShop());
    EXPECT_EQ(Value("姜糖"), 5);

    // The clock key waits for courage 3.
    EXPECT_EQ(Buy("clock_key"), "勇气需要大于等于3");
    variables->SetVariable("勇气", 2);
    EXPECT_EQ(Buy("clock_key"), "bought");
    EXPECT_EQ(Value("勇气"), 4);  // 2, the tea's 1 and the key's 1.

    EXPECT_EQ(Buy("rain_memories"), "bought");
    const ShopItem& pack = Item("rain_memories");
    ASSERT_EQ(pack.cardItems.size(), 1u);
    EXPECT_EQ(pack.cardItems[0].imagePaths.size(), 3u);  // Its pages count "1/3" to "3/3", then its clips "1/2", "2/2".
    EXPECT_EQ(pack.cardItems[0].videoPaths.size(), 2u);

    EXPECT_EQ(currency->GetCurrency(), 200 - 10 - 5 * 5 - 15 - 20);
}

TEST_F(SampleShopTest, TheOldPhotoIsBoughtOnlyAfterItsAd) {
    AdsEnd(AdOutcome::NoFill);
    EXPECT_EQ(Buy("old_photo"), "bought");  // The ad was asked for.
    run->Seconds(AdManager::NETWORK_TIMEOUT);
    EXPECT_FALSE(Item("old_photo").isPurchased);
    EXPECT_EQ(currency->GetCurrency(), 200);

    AdsEnd(AdOutcome::Reward);
    EXPECT_EQ(Buy("old_photo"), "bought");
    Watch();
    EXPECT_TRUE(Item("old_photo").isPurchased);
    EXPECT_EQ(currency->GetCurrency(), 195);
    EXPECT_EQ(Value("信任"), 1);
}

TEST_F(SampleShopTest, AyaosItemsOpenAsTrustGrows) {
    struct Step {
        int trust;
        std::string charm, wick, reply;
    };
    const std::vector<Step> steps = {
        {0, "信任需要大于0", "信任需要大于2", "信任需要大于4"},
        {3, "bought", "bought", "信任需要大于4"},  // The wick raises trust to 4: not yet enough for the reply.
        {5, "商品已购买", "商品已购买", "bought"},
    };
    for (const Step& step : steps) {
        SetTotal("信任", step.trust);
        EXPECT_EQ(Value("信任"), step.trust);
        EXPECT_EQ(Buy("ayao_charm"), step.charm) << step.trust;
        EXPECT_EQ(Buy("ayao_wick"), step.wick) << step.trust;
        EXPECT_EQ(Buy("ayao_reply"), step.reply) << step.trust;
    }
}

TEST_F(SampleShopTest, TheEndOfChapterOneFillsTheBattlePass) {
    variables->ApplyEffectsBatch(NodeEffects("Chapter1.json", "c1_lane_end"));
    EXPECT_EQ(shop->GetBattlePassExp(), 30);
    EXPECT_TRUE(redDots->IsEventActive(std::string(ShopManager::BattlePassUnlockRedDot)));
    EXPECT_TRUE(shop->CanClaimBattlePassItem("bp_gold_5"));
    EXPECT_TRUE(shop->CanClaimBattlePassItem("bp_fireflies"));
    EXPECT_FALSE(shop->CanClaimBattlePassItem("bp_gold_10"));

    shop->ClaimBattlePassItem("bp_gold_5");
    shop->ClaimBattlePassItem("bp_fireflies");
    EXPECT_EQ(currency->GetCurrency(), 205);
    EXPECT_THAT(Toasts(), Contains("获得 5 金币！"));
    EXPECT_EQ(Value("勇气"), 1);

    // The umbrella's shadow, had early after an ad, grants its trust once.
    shop->UnlockBattlePassItem("bp_umbrella");
    shop->UnlockBattlePassItem("bp_umbrella");
    EXPECT_EQ(Value("信任"), 1);

    Restart();
    EXPECT_EQ(shop->GetBattlePassExp(), 30);
    EXPECT_TRUE(Item("bp_gold_5").isClaimed);
    EXPECT_TRUE(Item("bp_umbrella").isVideoUnlocked);
}

}  // namespace
}  // namespace Reelplot::Testing
