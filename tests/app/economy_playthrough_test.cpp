/*
 * Plays a small written chapter through the driver and follows the player's gold from the hub to
 * the story and back. The fixture writes its own chapter and configuration files, launches the
 * game over them, stores a balance of 1200 and lets the hub open. The tests then tap by name or
 * text and compare the visible texts with the stored values. Two layout tests relaunch the game at
 * other screen sizes and measure the hub's objects directly.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

// Clips are missing, so each video node is passed over at once and the story waits only at its choices. Taking
// the letter pays 5 gold; the bar shows from "room" on and stays for "read", which inherits.
constexpr std::string_view Chapter = R"({"startNodeId": "room",
  "videoNodes": [
    {"nodeId": "room", "currencyViewMode": 1, "nextNodeIds": ["take"]},
    {"nodeId": "read", "currencyViewMode": 0, "nextNodeIds": ["leave"]},
    {"nodeId": "end", "isEndpoint": true}],
  "choiceNodes": [
    {"nodeId": "take", "choiceText": "收下信", "nextNodeIds": ["read"],
     "effects": [{"variableName": "coin", "operation": 1, "value": "5"}]},
    {"nodeId": "leave", "choiceText": "离开", "nextNodeIds": ["end"]}]})";

/// The whole game, its gold bars, popup and panels, as a player taps them.
class EconomyPlaythroughTest : public ::testing::Test {
protected:
    EconomyPlaythroughTest() {
        Write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        Write("GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
        Write("Config/local_config.json", Testing::QuietLocalConfig());
        Write("GameProduceFiles/Configs/GameFuncConfig.json",
              Testing::QuietGameFuncConfig(
                  R"({"name": "金币充值面板配置", "config": ["是", "6|60|;30|330|", "是", "是", "3", "5"]})"));
        // The files have to be in place before the launch, and the stored values go in before the
        // first wait, so the game starts up with both.
        game = Launch();
        // The player accepted the privacy policy at an earlier start, so the game opens on its chapters.
        Ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Ok({{"do", "store"}, {"key", "Currency_gold"}, {"value", 1200}});
        Ok({{"do", "wait"}, {"seconds", 2}});
    }

    // Lands in the folder that GameOptions names as the game's content; whatever is not written
    // here comes from the assets.
    void Write(const std::string& relative, std::string_view text) const {
        folder.Write("content/resources/" + relative, text);
    }

    // Each launch uses the same folder, so a relaunched game finds the same chapter and
    // configuration.
    std::unique_ptr<Testing::Driver> Launch(int width = 1280, int height = 720) const {
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        options.screenWidth = width;
        options.screenHeight = height;
        return std::make_unique<Testing::Driver>(options);
    }

    // A failed assertion leaves only this helper, not its caller: the test is marked as failed but
    // carries on with its next command.
    void Ok(const Json& command) {
        const Json answer = game->Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

    bool Shows(const std::string& text) {
        const Json texts = game->Handle({{"do", "state"}})["texts"];
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Declared before the game, so the game is destroyed first and the folder after it.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::Driver> game;
};

TEST_F(EconomyPlaythroughTest, TheHubsGoldBarOpensTheRechargePanelAndTheDonationTotalItsPanel) {
    // The stored 1200 is shown with a thousands separator, and texts are matched whole.
    EXPECT_TRUE(Shows("1,200"));
    Ok({{"do", "tap"}, {"name", "AddButton"}});
    EXPECT_TRUE(Shows("金币充值"));
    EXPECT_TRUE(Shows("x330"));
    EXPECT_TRUE(Shows("x5"));
    // Tapping a pack brings up a notice that recharging is not open yet.
    Ok({{"do", "tap"}, {"text", "x60"}});
    Ok({{"do", "wait"}, {"frames", 2}});
    EXPECT_TRUE(Shows("当前充值接口未开放，敬请期待~"));
    Ok({{"do", "tap"}, {"text", "关闭"}});
    EXPECT_FALSE(Shows("金币充值"));

    Ok({{"do", "tap"}, {"name", "DonationChip"}});
    EXPECT_TRUE(Shows("看可跳过激励视频"));
    Ok({{"do", "tap"}, {"text", "关闭"}});
    EXPECT_FALSE(Shows("看可跳过激励视频"));
}

/// Where an object lies on the screen: its left, bottom, right and top (screen points, upwards).
std::array<float, 4> OnScreen(const GameObject& object) {
    const Engine::RectTransform& rect = object.Transform();
    const auto area = rect.Rect();
    // Opposite corners are converted and then sorted, so left stays below right and bottom below
    // top even if the object is mirrored.
    const Vector2 a = rect.ToScreen({area.xMin, area.yMin});
    const Vector2 b = rect.ToScreen({area.xMin + area.width, area.yMin + area.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

TEST_F(EconomyPlaythroughTest, TheAdCountHintStaysOverTheDonationChipAlsoWhereTheChipRises) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        // The old game has to go first: assigning straight away would start the new one over the
        // same folder while the old one was still running.
        game.reset();
        game = Launch(width, height);
        Ok({{"do", "wait"}, {"seconds", 2}});
        const GameObject* hint = GameObject::Find("AdCountHintShown", true);
        const GameObject* chip = GameObject::Find("DonationChip", true);
        ASSERT_TRUE(hint && chip);
        const auto hintArea = OnScreen(*hint);
        const auto chipArea = OnScreen(*chip);
        // Compares the hint's bottom with the chip's top; y grows upwards.
        EXPECT_GT(hintArea[1], chipArea[3]) << width << "x" << height << ": the hint starts above the chip's top";
    }
}

TEST_F(EconomyPlaythroughTest, TheEntryRowKeepsClearOfTheChapterTilesAndTheContinueBandOnEveryShape) {
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{1024, 768}, std::pair{720, 1280}}) {
        game.reset();
        game = Launch(width, height);
        Ok({{"do", "wait"}, {"seconds", 2}});
        const GameObject* row = GameObject::Find("HubEntryRow", true);
        const GameObject* tiles = GameObject::Find("Chapters", true);
        const GameObject* band = GameObject::Find("Selection", true);
        // Without at least one tile the loop below would check nothing and pass.
        ASSERT_TRUE(row && tiles && band && tiles->ChildCount() > 0);
        const auto rowArea = OnScreen(*row);
        // Two areas are apart if a gap divides them on either axis, and touching counts as apart:
        // a row whose top is at 50 is clear of a tile whose bottom is at 50.
        const auto apart = [&](const std::array<float, 4>& other) {
            return rowArea[2] <= other[0] || other[2] <= rowArea[0] || rowArea[3] <= other[1] || other[3] <= rowArea[1];
        };
        // Each tile is a page of the carousel, clear but for its card.
        for (int i = 0; i < tiles->ChildCount(); ++i)
            EXPECT_TRUE(apart(OnScreen(*tiles->Child(i).FindChild("ChapterCard"))))
                << width << "x" << height << ": tile " << i;
        EXPECT_TRUE(apart(OnScreen(*band))) << width << "x" << height << ": the continue band";
    }
}

TEST_F(EconomyPlaythroughTest, AGainInPlayPopsUpAndCountsOnTheStoryBar) {
    Ok({{"do", "tap"}, {"text", "第一章"}});
    Ok({{"do", "until"}, {"text", "收下信"}});
    // Read before the choice is made, so the 1,205 further down can only come from its 5 gold.
    EXPECT_TRUE(Shows("1,200"));
    Ok({{"do", "tap"}, {"text", "收下信"}});
    // The popup shows the gain first, then the bar counts up to 1200 + 5; each gets its own time
    // limit.
    Ok({{"do", "until"}, {"text", "+5"}, {"seconds", 5}});
    Ok({{"do", "until"}, {"text", "1,205"}, {"seconds", 5}});
    EXPECT_EQ(game->Handle({{"do", "stored"}, {"key", "Currency_gold"}})["value"], 1205);
    // The chapter's effect adds 5 to "coin", and the variable reads 1205, not 5: it stands for the
    // player's whole balance.
    EXPECT_EQ(game->Handle({{"do", "variable"}, {"name", "coin"}})["value"], 1205);
    Ok({{"do", "wait"}, {"seconds", 3}});
    EXPECT_FALSE(Shows("+5"));
}

TEST_F(EconomyPlaythroughTest, AnAdWatchedFromTheRechargePanelPaysItsGoldAndCountsAsADonation) {
    // Decides beforehand how the next ad will end, so no real ad is needed.
    Ok({{"do", "ads"}, {"outcome", "reward"}});
    Ok({{"do", "tap"}, {"name", "AddButton"}});
    Ok({{"do", "tap"}, {"text", "看广告得金币"}});
    EXPECT_TRUE(Shows("观看广告可获得 5 金币，是否继续？"));
    Ok({{"do", "tap"}, {"text", "确定"}});
    // Waits for the gain itself, since the ad takes some time before it pays.
    Ok({{"do", "until"}, {"text", "+5"}, {"seconds", 10}});
    Ok({{"do", "until"}, {"text", "1,205"}, {"seconds", 5}});
    EXPECT_EQ(game->Handle({{"do", "stored"}, {"key", "CurrencyAdReward_Count"}})["value"], 1);
    // The donation total is on the hub, so the panel is closed before it is read; one rewarded ad
    // makes it 0.10.
    Ok({{"do", "tap"}, {"text", "关闭"}});
    EXPECT_TRUE(Shows("已捐0.10元"));

    // Closed early, the ad pays nothing, neither gold nor a donation.
    Ok({{"do", "ads"}, {"outcome", "close"}});
    Ok({{"do", "wait"}, {"seconds", 3}});
    Ok({{"do", "tap"}, {"name", "AddButton"}});
    Ok({{"do", "tap"}, {"text", "看广告得金币"}});
    Ok({{"do", "tap"}, {"text", "确定"}});
    // Nothing new is expected to appear, so there is no text to wait for; a fixed time gives a
    // wrong payment the chance to show up in the checks below.
    Ok({{"do", "wait"}, {"seconds", 6}});
    EXPECT_EQ(game->Handle({{"do", "stored"}, {"key", "Currency_gold"}})["value"], 1205);
    EXPECT_EQ(game->Handle({{"do", "stored"}, {"key", "CurrencyAdReward_Count"}})["value"], 1);
    Ok({{"do", "tap"}, {"text", "关闭"}});
    EXPECT_TRUE(Shows("已捐0.10元"));
}

}  // namespace
}  // namespace Reelplot
