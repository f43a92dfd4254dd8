#include "ads/ad_manager.h"
#include "ads/example.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/scene/scene.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Reelplot {
namespace {

using Engine::Json;

class AdNetworkSceneTest : public ::testing::Test {
protected:
    Engine::LaunchOptions Options() const {
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        // Does nothing if the folder exists, so a test may call Options more than once.
        std::filesystem::create_directories(options.contentFolder + "/resources");
        return options;
    }

    static bool Shows(Testing::Driver& driver, const std::string& text) {
        const Json texts = driver.Handle({{"do", "state"}})["texts"];
        // Matches a whole shown text, not a part of it, and asks for the current state at each
        // call.
        return std::ranges::any_of(texts, [&text](const Json& shown) { return shown.get<std::string>() == text; });
    }

    Testing::TempFolder folder;
};

TEST_F(AdNetworkSceneTest, AFirstStartAsksForConsentOverTheHubAndOnlyThenStartsTheAdNetwork) {
    {
        // The inner scope destroys this driver before the second one starts on the same folder.
        Testing::Driver driver(Options());
        ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 3}})["ok"], true);
        EXPECT_TRUE(Shows(driver, "隐私政策与用户协议"));
        EXPECT_FALSE(Engine::RunningAdStandIn()->WasStarted());

        ASSERT_EQ(driver.Handle({{"do", "tap"}, {"text", "同意"}})["ok"], true);
        ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 1}})["ok"], true);
        EXPECT_TRUE(Engine::AdNetwork().IsSdkReady());
        EXPECT_FALSE(Shows(driver, "隐私政策与用户协议"));
        EXPECT_EQ(driver.Handle({{"do", "stored"}, {"key", "PrivacyPolicyAgreed"}})["value"], 1);
        driver.Handle({{"do", "quit"}});
    }
    Testing::Driver again(Options());
    // No tap this time: the stored agreement alone keeps the prompt away and starts the network.
    ASSERT_EQ(again.Handle({{"do", "wait"}, {"seconds", 1}})["ok"], true);
    EXPECT_FALSE(Shows(again, "隐私政策与用户协议"));
    EXPECT_TRUE(Engine::AdNetwork().IsSdkReady());
}

TEST_F(AdNetworkSceneTest, TheAdsCommandSetsHowAdsEndAndThePlaceholderCanBeSkippedByTapping) {
    Testing::Driver driver(Options());
    // Stored before any wait, this stands in for the tap on the consent button.
    ASSERT_EQ(driver.Handle({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}})["ok"], true);
    ASSERT_EQ(driver.Handle({{"do", "ads"}, {"outcome", "silent"}})["ok"], true);
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 1}})["ok"], true);
    EXPECT_EQ(Engine::RunningAdStandIn()->Outcome(), Engine::AdOutcome::Silent) << "kept across the game's start";

    Example* bridge = FindObjectOfType<Example>();
    ASSERT_TRUE(bridge);
    bridge->LoadRewardAd();
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 1}})["ok"], true);
    bridge->ShowRewardAd();
    // Within the second that the command gives every ad on screen.
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 0.5}})["ok"], true);
    EXPECT_TRUE(Shows(driver, "广告占位 · 未接入真实广告网络"));
    EXPECT_EQ(driver.Handle({{"do", "shot"}, {"path", folder / "ad.png"}})["ok"], true);

    ASSERT_EQ(driver.Handle({{"do", "tap"}, {"text", "跳过"}})["ok"], true);
    EXPECT_FALSE(Engine::RunningAdStandIn()->IsShowingAd());
    EXPECT_FALSE(Shows(driver, "广告占位 · 未接入真实广告网络"));

    EXPECT_EQ(driver.Handle({{"do", "ads"}, {"outcome", "reward"}})["ok"], true);
    EXPECT_EQ(Engine::RunningAdStandIn()->Outcome(), Engine::AdOutcome::Reward);
    // An unknown outcome name is answered with ok set to false.
    EXPECT_EQ(driver.Handle({{"do", "ads"}, {"outcome", "later"}})["ok"], false);
}

TEST_F(AdNetworkSceneTest, NoAdPlaysBeforeConsentAndAfterItARewardedAdIsWatchedToItsReward) {
    Testing::Driver driver(Options());
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 2}})["ok"], true);
    AdManager* ads = AdManager::Instance();
    ASSERT_TRUE(ads);
    // One list for all three events, so their order relative to each other can be compared.
    std::vector<std::string> heard;
    ads->onAdError.Add(nullptr, [&heard](const std::string& message) { heard.push_back("error " + message); });
    ads->onRewardedVideo.Add(nullptr, [&heard] { heard.push_back("rewarded"); });
    ads->onAdClose.Add(nullptr, [&heard] { heard.push_back("close"); });

    ads->ShowRewardAd();
    // Long enough for a show that merely waited for the network to give up; exactly one error may
    // be heard in that time.
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 20}})["ok"], true);
    EXPECT_FALSE(Engine::RunningAdStandIn()->WasStarted());
    EXPECT_FALSE(Shows(driver, "广告占位 · 未接入真实广告网络"));
    ASSERT_EQ(heard.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(heard[0].rfind("error ", 0), 0u) << "refused, not left waiting";

    // Drops the refusal, so that the final comparison covers the second show alone.
    heard.clear();
    ASSERT_EQ(driver.Handle({{"do", "tap"}, {"text", "同意"}})["ok"], true);
    ASSERT_EQ(driver.Handle({{"do", "ads"}, {"outcome", "reward"}})["ok"], true);
    // Gives the network time to start after consent and an ad time to load before the show.
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 3}})["ok"], true);
    ads->ShowRewardAd();
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 0.5}})["ok"], true);
    EXPECT_TRUE(Shows(driver, "广告占位 · 未接入真实广告网络"));
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 2}})["ok"], true);
    EXPECT_FALSE(Shows(driver, "广告占位 · 未接入真实广告网络"));
    // The exact list also proves that no error came with the reward.
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "close"}));
}

}  // namespace
}  // namespace Reelplot
