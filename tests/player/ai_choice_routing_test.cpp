/*
 * Hands ready-made AI decisions straight to the choice handler and checks whether the choice is
 * then carried out, with no request to a service. The maximum of "hp" is the witness: it stays at
 * 10 while the choice is untaken and becomes 3 once the choice's override applies.
 */
#include "handler_run.h"
#include "player/handlers/variable_effect_handler.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view aiVariables = R"([{"name": "hp", "type": 1, "defaultValue": "0", "maxValue": "10"}])";

/// An AI choice that sets the maximum of "hp" to 3 once it is carried out.
constexpr std::string_view aiStory = R"({"startNodeId": "s",
  "videoNodes": [{"nodeId": "s"}, {"nodeId": "who"}, {"nodeId": "fallback"}],
  "choiceNodes": [
    {"nodeId": "talk", "choiceText": "说点什么",
     "maxDefaultValueOverrides": [{"variableName": "hp", "maxValue": "3"}],
     "aiDialogConfig": {"enabled": true, "characterId": "ayao", "candidateNodeIds": ["who"]}}]})";

/// The choice handler as the AI dialog service's answer reaches it.
class AIChoiceRouting : public HandlerRun {
protected:
    void SetUp() override {
        StartStory(aiStory, aiVariables);
        // Attached by hand and given to the player, so that the choice's override has a handler to
        // carry it out.
        effects = &playback->Object().AddComponent<VariableEffectHandler>();
        effects->Initialize(story, view, storyPlayer);
        storyPlayer->variableEffectHandler = effects;
        storyPlayer->currentNodeId = "s";
    }

    void Answer(std::string nextNodeId, std::string reply = "好。") {
        AIDialogDecideResult result;
        result.replyText = std::move(reply);
        result.characterName = "阿遥";
        result.decision.nextNodeId = std::move(nextNodeId);
        choices->HandleAIDialogDecisionSuccess(Choice("talk"), result);
    }

    std::string HpMaximum() { return variables->FindVariableData("hp")->maxValue; }

    VariableEffectHandler* effects = nullptr;
};

// The two refused answers come first, because the accepted one changes the maximum for good. The
// second names a valid node and is refused for its reply alone.
TEST_F(AIChoiceRouting, AnAnswerThatGoesNowhereLeavesTheChoiceUntaken) {
    Answer("");
    EXPECT_EQ(HpMaximum(), "10");
    EXPECT_EQ(choices->pendingAiReplyText, "");

    Answer("who", "错误：模型超时");
    EXPECT_EQ(HpMaximum(), "10");
    EXPECT_EQ(choices->pendingAiReplyText, "");

    Answer("who");
    EXPECT_EQ(HpMaximum(), "3");
    EXPECT_EQ(choices->pendingAiSpeaker, "阿遥");
    // The effects show at once, but the move to the next node is given two frames.
    run->Frames(2);
    EXPECT_EQ(storyPlayer->currentNodeId, "who");
}

}  // namespace
}  // namespace Reelplot::Testing
