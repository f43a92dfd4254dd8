/*
 * Exercises the side effects a story step can carry: unlocking achievements, switching systems,
 * opening panels and handing a card to the ad step. The fixture runs the real player over a small
 * story and subscribes to achievements, systems and panels, which write to one shared list so that
 * the order between them can be checked. The remaining tests play nodes whose display parts are
 * absent and check the log and the current node to see that the story goes on.
 */
#include "progress/achievement_manager.h"
#include "progress/system_activation_manager.h"
#include "story_player_run.h"
#include "ui/common/ui_panel_open_manager.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// Clips are missing, so "open" ends at once and offers "ask".
constexpr std::string_view Story = R"({"startNodeId": "open",
  "videoNodes": [
    {"nodeId": "open", "nextNodeIds": ["ask"], "activateSystems": ["VIP系统"], "openPanels": ["背包"],
     "unlockAchievement": true, "unlockAchievementName": "初见"},
    {"nodeId": "stall", "nextNodeIds": ["chores", "ask"], "currencyViewMode": 1},
    {"nodeId": "shop", "isProductShowcase": true, "nextNodeIds": ["ask"]},
    {"nodeId": "after", "nextNodeIds": ["ask"]},
    {"nodeId": "end", "isEndpoint": true}],
  "cardNodes": [
    {"nodeId": "coin", "nextNodeIds": ["after"]},
    {"nodeId": "ticket", "requireAd": true, "adType": "reward", "nextNodeIds": ["after"]}],
  "choiceNodes": [
    {"nodeId": "ask", "choiceText": "买下", "nextNodeIds": ["end"], "activateSystems": ["商店", "背包系统"],
     "deactivateSystems": ["背包系统"], "openPanels": ["商店界面"],
     "unlockAchievement": true, "unlockAchievementName": "抉择"},
    {"nodeId": "nameless", "choiceText": "不留名", "unlockAchievement": true, "unlockAchievementName": ""}],
  "taskNodes": [{"nodeId": "chores", "tasks": []}]})";

/// The real story player with the scene's achievements, systems and panels, each heard as it switches.
class SideHandlersTest : public StoryPlayerRun {
protected:
    // The story and the achievement configuration are written before the game starts, and the
    // listeners are attached before the chapter is entered. "open" has its effects as soon as it
    // plays, so a later listener would miss them.
    SideHandlersTest() {
        WriteTwoChapters(Story, Story);
        WriteResource("GameProduceFiles/Configs/achievements_config.json", R"({"achievements": [
            {"achievementId": "a1", "title": "初见"}, {"achievementId": "a2", "title": "抉择"}]})");
        StartGame();
        AchievementManager& achievements = GameObject::Create("Achievements").AddComponent<AchievementManager>();
        achievements.OnAchievementUnlocked.AddBound(nullptr, [this](std::string id) { heard.push_back("成就 " + id); });
        {
            ConstructionScope scope;
            systems = &GameObject::Create("Systems").AddComponent<SystemActivationManager>();
            // Activation is not persisted, and the three names match those the story lists.
            systems->enablePersistence = false;
            systems->systemConfigs.resize(3);
            systems->systemConfigs[0].systemName = "VIP系统";
            systems->systemConfigs[1].systemName = "商店";
            systems->systemConfigs[2].systemName = "背包系统";
        }
        systems->onAnySystemActivated.AddBound(nullptr, [this](std::string name) { heard.push_back("开 " + name); });
        systems->onAnySystemDeactivated.AddBound(nullptr, [this](std::string name) { heard.push_back("关 " + name); });
        GameObject& panelsObject = GameObject::Create("Panels");
        // The panels are configured and their listener attached while the object is inactive; it
        // is switched on afterwards.
        panelsObject.SetActive(false);
        UIPanelOpenManager& panels = panelsObject.AddComponent<UIPanelOpenManager>();
        for (const char* name : {"背包", "商店界面"}) {
            auto panel = std::make_shared<UIPanelConfig>();
            panel->panelName = name;
            panels.panelConfigs.push_back(panel);
        }
        panels.onAnyPanelOpened.AddBound(nullptr, [this](std::string name) { heard.push_back("界面 " + name); });
        panelsObject.SetActive(true);
        // The wait must precede entering the chapter, because "open" unlocks an achievement by its
        // title and the title has to be known by then.
        run->Seconds(1);  // The achievements' configuration arrives.
        EnterFromSelection("c1");
        run->Seconds(1);
    }

    // Raises the view's own selection event with the node and its id, so the choice takes the
    // player's normal path.
    void Tap(const std::string& choiceId) {
        view->OnChoiceSelected.Raise(FindNodeRef<ChoiceNode>(story->storyData, choiceId), choiceId);
    }

    SystemActivationManager* systems = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SideHandlersTest, APlayedNodeAndATakenChoiceUnlockSwitchAndOpenWhatTheyList) {
    ASSERT_EQ(story->currentNodeId, "open");
    // The order is fixed: achievement first, then systems, then panels. The unlock is heard by id,
    // a1, although the story names the title.
    EXPECT_THAT(heard, ElementsAre("成就 a1", "开 VIP系统", "界面 背包"));

    heard.clear();
    Tap("ask");
    // Switching on comes first, so a system in both lists ends switched off.
    EXPECT_THAT(heard, ElementsAre("成就 a2", "开 商店", "开 背包系统", "关 背包系统", "界面 商店界面"));
    EXPECT_FALSE(systems->IsSystemActive("背包系统"));
    // A system switched on by an earlier node stays on when a later choice does not list it.
    EXPECT_TRUE(systems->IsSystemActive("VIP系统"));
}

TEST_F(SideHandlersTest, AChoiceNamingNoAchievementUnlocksNothing) {
    // Drops the three effects heard from "open" during the setup, so that the list shows this node
    // alone.
    heard.clear();
    story->PlayNode("nameless", true);
    EXPECT_TRUE(heard.empty());
    // An empty name is passed over before the lookup, so it must not be reported as a title that
    // was not found.
    EXPECT_FALSE(Logged("未找到成就名称"));
}

TEST_F(SideHandlersTest, StepsOfSystemsThisGameLacksArePassedOverAndTheStoryGoesOn) {
    // Clearing the log limits the loop at the end to lines written by the steps of this test.
    logged.clear();
    // The task list and the product showcase are not part of the game: the task node says it
    // cannot be shown, the showcase that it cannot start, and the story goes on either way.
    story->PlayNode("stall", true);
    run->Seconds(1);
    EXPECT_TRUE(Logged("【TaskHandler】TaskListView未设置，无法显示任务节点: chores"));
    EXPECT_FALSE(story->IsProcessingNode());
    story->PlayNode("shop", true);
    run->Seconds(1);
    EXPECT_TRUE(Logged("[ProductShowcaseHandler] 带货控制器为空，无法启动带货展示: shop"));
    // The showcase remains the current node, but it is no longer being processed and so does not
    // block the next step.
    EXPECT_EQ(story->currentNodeId, "shop");
    EXPECT_FALSE(story->IsProcessingNode());
    // "stall" sets a currency view mode; that setting must pass without a log line about the
    // currency view.
    for (const std::string& line : logged)
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("CurrencyView")));
}

TEST_F(SideHandlersTest, ACardHandedToTheAdStepGoesOnOnlyWithoutAnAd) {
    // A missing card is logged and the call returns, so the test can go on with real cards.
    story->HandleAdCard(nullptr, "after");
    EXPECT_TRUE(Logged("【AdHandler】HandleAdCard: 卡牌节点为空"));

    // Without the ad network in the scene its ad fails at once: the current node plays again.
    story->HandleAdCard(FindNodeRef<CardNode>(story->storyData, "ticket"), "after");
    run->Seconds(0.5f);
    EXPECT_TRUE(Logged("【AdHandler】卡牌广告播放失败: ticket"));
    EXPECT_EQ(story->currentNodeId, "open");

    // The coin asks for no ad, so the same call moves on to the target it was given.
    story->HandleAdCard(FindNodeRef<CardNode>(story->storyData, "coin"), "after");
    run->Seconds(0.5f);
    EXPECT_EQ(story->currentNodeId, "after");
}

}  // namespace
}  // namespace Reelplot::Testing
