/*
 * Drives the VIP manager through the ad manager's success event and checks the level, the ad
 * count, the notices, the stored values and the daily claim. A test first calls StartWith, which
 * writes the level document, restarts the run, fetches the manager, subscribes to its events and
 * steps a few frames for loading. Moving the clock afterwards decides which day a claim falls on.
 * The manager pointer has to be fetched again after a restart.
 */
#include "ads/ad_manager.h"
#include "economy/currency_manager.h"
#include "economy/vip_manager.h"
#include "wall_clock_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using VIP::VIPManager;

// The levels stand out of order (0, 2, 1), so the tests also show that the order in the document
// does not matter. "奖励一份" carries no amount and is there to fail the reward parsing.
constexpr std::string_view threeLevels = R"({"levels": [
    {"level": 0, "requiredAdCount": 0},
    {"level": 2, "requiredAdCount": 15, "dailyRewards": [{"rewardText": "星屑币x100"}]},
    {"level": 1, "requiredAdCount": 5, "dailyRewards": [{"rewardText": "体力+5"}, {"rewardText": "奖励一份"}]}
]})";

/// The VIP manager over a "VIPConfig" among the built-in documents, counting what the ad manager reports.
class VipLevelsTest : public WallClockRun {
protected:
    void StartWith(std::string_view document) {
        if (!document.empty())
            WriteResource("GameProduceFiles/Configs/VIPConfig.json", document);
        StartAgain();
    }

    /// A new run over the same store, as the game started again.
    void StartAgain() {
        Restart();
        SetClock(2026, 3, 5, 12);
        store->InitializeVariables({Define("体力", VariableType::Integer, VariablePersistenceType::Accumulative, "0")});
        vip = VIPManager::Instance();
        // Three events write into one list, so their order relative to each other can be checked.
        vip->OnAdCountChanged.Add(nullptr, [this] { notices.push_back("count"); });
        vip->OnVIPLevelUp.Add(nullptr, [this](int level) { notices.push_back("level " + std::to_string(level)); });
        vip->OnVipConfigReady.Add(nullptr, [this] { notices.push_back("ready"); });
        // The listeners are in place before the first frame, so a ready notice raised while
        // loading is recorded.
        Frames(3);
    }

    static void AdSucceeds(int times = 1) {
        for (int ad = 0; ad < times; ++ad)
            AdManager::Instance()->onAdSuccess.Raise();
    }

    VIPManager* vip = nullptr;
    std::vector<std::string> notices;
};

TEST_F(VipLevelsTest, SuccessfulAdsRaiseTheLevelAtEachRequirement) {
    StartWith(threeLevels);
    ASSERT_TRUE(vip->IsVipConfigReady());
    notices.clear();
    AdSucceeds(4);
    EXPECT_EQ(vip->GetCurrentLevel(), 0);
    // Cleared again so that the list holds just what the fifth ad causes: the count first, then
    // the level.
    notices.clear();
    AdSucceeds();
    EXPECT_THAT(notices, ElementsAre("count", "level 1"));
    EXPECT_EQ(vip->GetNextLevelConfig()->level, 2);
    AdSucceeds(10);
    EXPECT_EQ(vip->GetCurrentLevel(), 2);
    EXPECT_EQ(vip->GetTotalAdCount(), 15);
    EXPECT_FALSE(vip->GetNextLevelConfig());
    EXPECT_EQ(StorageManager::GetInt(VIPManager::PREF_CURRENT_LEVEL), 2);
}

TEST_F(VipLevelsTest, TheStoredLevelAndAdCountingAreThereFromTheFirstRead) {
    StartWith(threeLevels);
    AdSucceeds(5);

    // The first read of "viplevel" makes the manager; its document comes later, the stored counters at once.
    Restart();
    // StartAgain would not do here, because it steps frames and gives the document time to load.
    SetClock(2026, 3, 5, 12);
    vip = VIPManager::Instance();
    EXPECT_EQ(vip->GetVipLevel(), 1);
    // Raised before any frame has run: the stored 5 becomes 6, so the new manager is already
    // listening.
    AdSucceeds();
    EXPECT_EQ(vip->GetTotalAdCount(), 6);
}

TEST_F(VipLevelsTest, TheDailyRewardIsClaimedOncePerCalendarDayAndAgainAfterALevelUp) {
    StartWith(threeLevels);
    EXPECT_FALSE(vip->CanClaimDailyReward());  // level 0 has no rewards

    AdSucceeds(5);
    SetClock(2026, 3, 5, 23, 59);
    ASSERT_TRUE(vip->CanClaimDailyReward());
    vip->ClaimDailyReward();
    EXPECT_EQ(Read("体力"), "5");
    // One reward that can't be read is logged, while the one beside it is still paid and the claim
    // still counts.
    EXPECT_TRUE(Logged("[VIP系统] 奖励文本 '奖励一份' 未匹配到有效格式"));
    EXPECT_FALSE(vip->CanClaimDailyReward());

    // The VIP day turns at midnight, not at four.
    SetClock(2026, 3, 6, 0, 1);
    ASSERT_TRUE(vip->CanClaimDailyReward());
    vip->ClaimDailyReward();
    EXPECT_EQ(Read("体力"), "10");

    // Ads 6 to 15 reach level 2, which reopens the claim on the same calendar day.
    AdSucceeds(10);
    ASSERT_TRUE(vip->CanClaimDailyReward());
    // The starting balance is not set by this test, so the reward is checked as a difference.
    const int gold = CurrencyManager::Instance()->GetCurrency("gold");
    vip->ClaimDailyReward();
    EXPECT_EQ(CurrencyManager::Instance()->GetCurrency("gold"), gold + 100);
    EXPECT_FALSE(vip->CanClaimDailyReward());
}

TEST_F(VipLevelsTest, TheStorySetsOnlyConfiguredLevels) {
    StartWith(
        R"({"levels": [{"level": 0}, {"level": 2, "requiredAdCount": 15}, {"level": 3, "requiredAdCount": 30}]})");
    // 7 lies above the highest level, so it becomes 3 and the count takes that level's
    // requirement, 30.
    vip->SetVipLevel(7);
    EXPECT_EQ(vip->GetCurrentLevel(), 3);
    EXPECT_EQ(vip->GetTotalAdCount(), 30);
    EXPECT_TRUE(Logged("[VIP系统] VIP等级 7 超出配置范围 (0-3)，已夹取到 3"));

    // 1 lies inside the range 0-3 but is not configured, so nothing changes and a different
    // message is logged.
    vip->SetVipLevel(1);
    EXPECT_EQ(vip->GetCurrentLevel(), 3);
    EXPECT_TRUE(Logged("[VIP系统] 无效的VIP等级: 1（这不应该发生）"));

    // Going down is allowed, and the count follows the level.
    vip->SetVipLevel(2);
    EXPECT_EQ(vip->GetTotalAdCount(), 15);
}

TEST_F(VipLevelsTest, WithoutADocumentLevelZeroIsTheTopAndNothingIsClaimable) {
    StartWith("");
    Seconds(3);
    EXPECT_TRUE(vip->IsVipConfigReady());
    // The manager counts as ready even so, but the event stays silent.
    EXPECT_THAT(notices, ::testing::Not(::testing::Contains("ready")));
    EXPECT_EQ(vip->GetAllLevels().size(), 1u);
    EXPECT_FALSE(vip->GetNextLevelConfig());
    EXPECT_FALSE(vip->CanClaimDailyReward());
}

}  // namespace
}  // namespace Reelplot::Testing
