/*
 * Plays a chapter whose first node offers two cards while a rate effect drains "oil", and checks
 * that taking a card moves the story on and stops the drain. The fixture starts the game before
 * adding the card area, because StartGame creates the view that holds it. The test lets time run
 * before reading the node and the oil.
 */
#include "card_area.h"
#include "player/handlers/card_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "story_player_run.h"

#include <gmock/gmock.h>

#include <string_view>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// The clip of "burn" is missing, so its cards come up at once; the oil burns while they wait.
constexpr std::string_view CardStory = R"({"startNodeId": "burn",
  "variables": [{"name": "oil", "type": 1, "defaultValue": "20"}],
  "videoNodes": [
    {"nodeId": "burn", "nextNodeIds": ["refill", "hold"],
     "rateEffects": [{"variableName": "oil", "ratePerSecond": 1, "operation": "Subtract"}]},
    {"nodeId": "away", "nextNodeIds": ["stay"]}],
  "choiceNodes": [{"nodeId": "stay", "choiceText": "留下"}],
  "cardNodes": [
    {"nodeId": "refill", "description": "添油", "nextNodeIds": ["away"],
     "effects": [{"variableName": "oil", "operation": 1, "value": "5"}]},
    {"nodeId": "hold", "description": "守着", "nextNodeIds": ["away"], "showWhenUnavailable": true,
     "conditions": [{"variableName": "oil", "operation": 2, "value": "100"}]}]})";

class StoryPlayerCardsTest : public StoryPlayerRun {
protected:
    StoryPlayerCardsTest() {
        WriteTwoChapters(CardStory, CardStory);
        StartGame();
        AddCardArea(*view);
    }

    int Oil() { return variables->GetVariable("oil").AsInt(); }
};

TEST_F(StoryPlayerCardsTest, TheWiredStoryPlayerOffersTheCardsAndATakenOneEndsTheBurningOnItsWay) {
    EnterFromSelection("c1");
    run->Seconds(1);
    ASSERT_EQ(story->currentNodeId, "burn");
    ASSERT_NE(storyPanel->GetComponent<CardHandler>(), nullptr);
    // The cards appear in the order of the node's "nextNodeIds".
    EXPECT_THAT(CardsOn(*view), ElementsAre("refill", "hold"));
    // Its condition on 100 oil is not met with the 20 at the start; "showWhenUnavailable" keeps
    // the card on screen with its button off.
    EXPECT_FALSE(CardOn(*view, "hold").cardButton->Interactable());

    CardOn(*view, "refill").cardButton->Press();
    run->Seconds(2);
    EXPECT_EQ(story->currentNodeId, "away");
    // Read only after the move, so neither the oil burned earlier nor the card's own effect enters
    // the comparison. Three more seconds of burning would take off 3.
    const int after = Oil();
    run->Seconds(3);
    EXPECT_EQ(Oil(), after) << "nothing burns on after the card";
    EXPECT_FALSE(storyPanel->GetComponent<VariableEffectHandler>()->isRateEffectActive);
}

}  // namespace
}  // namespace Reelplot::Testing
