/*
 * Checks where the table of ad position ids gets its values: from the pangle object of a
 * configuration text, from the configuration manager's built-in copy, or from the built-in
 * defaults. The table is static, so ids taken by one call stay until a later text replaces them or
 * a new run starts. That is why some tests feed several texts in a row and others call StartRun in
 * between.
 */
#include "ad_bridge_run.h"
#include "ads/csj_md_ad_position_id.h"
#include "foundation/config_manager.h"

namespace Reelplot::Testing {

using AdPositionTableTest = AdBridgeRun;

TEST_F(AdPositionTableTest, TakesWhatThePangleObjectGivesAndTheBuiltInIdsForTheRest) {
    // Three kinds of entry at once: appId and mSplashBaselineId are given and taken, csjRewardVId
    // is given but empty, and the rest are missing. The last two kinds both end with the built-in
    // id.
    CSJMDAdPositionId::SetFromAdConfigJson(
        R"({"douyin": {}, "pangle": {"appId": "7001", "csjRewardVId": "", "mSplashBaselineId": "7009"}})");
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), "7001");
    EXPECT_EQ(CSJMDAdPositionId::CSJ_REWARD_V_ID(), CSJMDAdPositionId::DefaultCsjRewardVId()) << "empty is absent";
    EXPECT_EQ(CSJMDAdPositionId::M_SPLASH_BASELINE_ID(), "7009");
    EXPECT_EQ(CSJMDAdPositionId::CSJ_SPLASH_V_ID(), CSJMDAdPositionId::DefaultCsjSplashVId());
    EXPECT_EQ(CSJMDAdPositionId::M_DRAW_ID(), CSJMDAdPositionId::DefaultMDrawId());
    EXPECT_FALSE(CSJMDAdPositionId::DefaultAppId().empty());
}

TEST_F(AdPositionTableTest, BrokenTextOrNoPangleObjectKeepsTheIdsTaken) {
    CSJMDAdPositionId::SetFromAdConfigJson(R"({"pangle": {"appId": "7001"}})");
    // The text breaks off in the middle, so parsing fails; this is logged once and 7001 stays.
    CSJMDAdPositionId::SetFromAdConfigJson(R"({"pangle": {"appId": )");
    EXPECT_EQ(Logged("[CSJMDAdPositionId] 解析 AdConfig.pangle 失败: "), 1);
    // This text parses but has no pangle object, and its appId under wechat must not be mistaken
    // for one. Like the empty text after it, it neither changes the ids nor puts the defaults
    // back.
    CSJMDAdPositionId::SetFromAdConfigJson(R"({"wechat": {"appId": "7002"}})");
    CSJMDAdPositionId::SetFromAdConfigJson("");
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), "7001");
}

TEST_F(AdPositionTableTest, WithoutAConfigurationManagerTheBuiltInIdsHoldUntilATextComes) {
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), CSJMDAdPositionId::DefaultAppId());
    CSJMDAdPositionId::SetFromAdConfigJson(R"({"pangle": {"appId": "7001"}})");
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), "7001");
}

TEST_F(AdPositionTableTest, LoadsItselfOnceFromTheConfigurationsBuiltInCopy) {
    WriteResource("GameProduceFiles/Configs/AdConfig.json", R"({"pangle": {"appId": "7005", "csjSplashVId": "88"}})");
    StartRun();
    {
        ConstructionScope scope;
        ConfigManager& config = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
        // Makes the built-in copy written above the source of the configuration. Preloading is
        // off, so the table has to fetch the document itself when an id is first read.
        config.forceUseLocalConfig = true;
        config.preloadConfigFiles = false;
    }
    run->Frames(1);
    // No text was handed over in this test; reading the id is what brings the document in.
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), "7005");
    EXPECT_EQ(CSJMDAdPositionId::CSJ_SPLASH_V_ID(), "88");
    EXPECT_EQ(CSJMDAdPositionId::M_SPLASH_EXPRESS_ID(), CSJMDAdPositionId::DefaultMSplashExpressId());
}

TEST_F(AdPositionTableTest, EachRunStartsFromTheBuiltInIds) {
    CSJMDAdPositionId::SetFromAdConfigJson(R"({"pangle": {"appId": "7001"}})");
    // The new run must drop the 7001 taken before it, although the table outlives the run object.
    StartRun();
    EXPECT_EQ(CSJMDAdPositionId::APP_ID(), CSJMDAdPositionId::DefaultAppId());
}

}  // namespace Reelplot::Testing
