/*
 * Checks the gold amounts that the reward configuration manager gives for each kind of ad, with a
 * usable document, with none and with a broken one. The document is a built-in resource read when
 * the manager comes up, so a test writes it, restarts the run and only then asks for the manager.
 */
#include "ad_platform_run.h"
#include "ads/ad_reward_config_manager.h"

namespace Reelplot::Testing {
namespace {

class AdRewardConfigTest : public AdPlatformRun {
protected:
    // Asking for the instance is what creates the manager in the current run, so the first call
    // must come after the document is written and the run restarted.
    AdRewardConfigManager& Manager() {
        AdRewardConfigManager* manager = AdRewardConfigManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Puts the amounts in a fixed order, rewarded, splash, full screen, editor, so one comparison
    // covers all four.
    static std::vector<int> Amounts(const AdRewardConfigManager& manager) {
        return {manager.GetRewardAdGold(), manager.GetSplashAdGold(), manager.GetFullScreenAdGold(),
                manager.GetEditorModeGold()};
    }
};

TEST_F(AdRewardConfigTest, TheDocumentSetsTheAmountsAndASectionItLacksKeepsItsOwn) {
    WriteResource("Config/ad_reward_config.json", R"({"adRewardConfig": {
        "rewardAd": {"gold": 7, "description": "激励"},
        "fullScreenAd": {"gold": 9, "description": "插屏"},
        "editorMode": {"gold": 1, "description": "编辑器"}}})");
    StartRun();
    AdRewardConfigManager& manager = Manager();
    EXPECT_TRUE(manager.IsInitialized());
    // The document has no splash section, so the second amount keeps its own 3 while the other
    // three come from the text.
    EXPECT_EQ(Amounts(manager), (std::vector<int>{7, 3, 9, 1}));
    EXPECT_TRUE(manager.Object().IsPersistent());
    EXPECT_EQ(AdRewardConfigManager::Instance(), &manager);
}

TEST_F(AdRewardConfigTest, AMissingOrBrokenDocumentGivesTheFixedAmounts) {
    // Nothing was written for this run, so the manager finds no document and still counts as
    // initialised.
    AdRewardConfigManager& missing = Manager();
    EXPECT_TRUE(missing.IsInitialized());
    EXPECT_EQ(Amounts(missing), (std::vector<int>{2, 3, 4, 2}));
    EXPECT_EQ(Logged("【广告配置】无法找到广告奖励配置文件"), 1);

    WriteResource("Config/ad_reward_config.json", R"({"adRewardConfig": {"rewardAd": {"gold": 7)");
    StartRun();
    AdRewardConfigManager& broken = Manager();
    // The text names 7 before it breaks off, but nothing of it is taken: the rewarded amount is
    // the fixed 2.
    EXPECT_EQ(Amounts(broken), (std::vector<int>{2, 3, 4, 2}));
    EXPECT_EQ(Logged("【广告配置】加载配置文件失败: "), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
