#include "player/handlers/death_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "story_player_run.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Reelplot::Testing {
namespace {

// The clip of "burn" is missing, so its choices come up at once; the oil goes on burning while they wait.
constexpr std::string_view BurningStory = R"({"startNodeId": "burn",
  "variables": [{"name": "oil", "type": 1, "defaultValue": "9"}],
  "videoNodes": [
    {"nodeId": "burn", "nextNodeIds": ["flee", "stay"],
     "rateEffects": [{"variableName": "oil", "ratePerSecond": 1, "operation": "Subtract"}]},
    {"nodeId": "away"}],
  "choiceNodes": [
    {"nodeId": "flee", "choiceText": "逃", "nextNodeIds": ["away"]},
    {"nodeId": "stay", "choiceText": "留下", "isDeadpoint": true}]})";

class StoryPlayerTimingTest : public StoryPlayerRun {
protected:
    StoryPlayerTimingTest() {
        WriteTwoChapters(BurningStory, BurningStory);
        StartGame();
    }

    int Oil() { return variables->GetVariable("oil").AsInt(); }
};

TEST_F(StoryPlayerTimingTest, TheWiredHandlersBurnARateEffectAndSendADeathBackToTheStart) {
    EnterFromSelection("c1");
    run->Seconds(1);
    ASSERT_EQ(story->currentNodeId, "burn");
    const int before = Oil();
    run->Seconds(3);
    EXPECT_EQ(Oil(), before - 3) << "one step a second, also while the choices wait";

    story->currentNodeId = "stay";
    story->HandleDeadpoint();
    const DeathHandler* death = storyPanel->GetComponent<DeathHandler>();
    ASSERT_NE(death, nullptr);
    EXPECT_FALSE(death->IsHandlingDeadpoint());
    EXPECT_EQ(death->currentChapterId, "c1");
    run->Seconds(0.5f);
    EXPECT_EQ(story->currentNodeId, "burn") << "no checkpoint to go back to: the chapter starts over";
    EXPECT_TRUE(storyPanel->GetComponent<VariableEffectHandler>()->isRateEffectActive);
}

}  // namespace
}  // namespace Reelplot::Testing
