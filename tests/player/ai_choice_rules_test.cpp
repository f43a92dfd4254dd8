/*
 * Checks the choice handler's text rules for AI replies, failure toasts and speaker names as plain
 * static calls, without a story or an engine run.
 */
#include "player/handlers/choice_handler.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(AIChoiceRules, RepliesThatReadAsErrorsAreNotPlayed) {
    for (const char* reply : {"错误：服务繁忙", " Error: timeout", "GLM HTTP 400 bad", "AI请求失败: x", "输入不合理"})
        EXPECT_TRUE(ChoiceHandler::IsErrorLikeAiReply(reply)) << reply;
    // Error words count only where the reply begins with them, leading spaces aside; the same
    // words inside a sentence are ordinary speech. A blank reply is no error either.
    for (const char* reply : {"", "  ", "你说的错误：我记下了", "我不会告诉你任何 error"})
        EXPECT_FALSE(ChoiceHandler::IsErrorLikeAiReply(reply)) << reply;
}

TEST(AIChoiceRules, FailuresAboutTheInputAskForOtherWordsAndTheRestForPatience) {
    EXPECT_EQ(ChoiceHandler::BuildFriendlyAiToast("【AI对话调用】 输入可能不合理，请换个说法再试"),
              "NPC无法理解，请换个方式表达吧~");
    EXPECT_EQ(ChoiceHandler::BuildFriendlyAiToast("blocked by Content_Filter"), "NPC无法理解，请换个方式表达吧~");
    for (const char* error : {"", "【AI对话调用】 AI返回为空", "【AI对话调用】 AI请求失败: x (code=500, url=u)"})
        EXPECT_EQ(ChoiceHandler::BuildFriendlyAiToast(error), "AI暂时开小差了，请稍后再试~") << error;
}

TEST(AIChoiceRules, ThePlaceholderSpeakersShowAsAI) {
    ChoiceNode::AIDialogConfig config;
    // The id is padded here and upper-case in the list below, so a name that merely repeats it
    // must match regardless of spaces and case.
    config.characterId = " ayao ";
    AIDialogDecideResult result;
    EXPECT_EQ(ChoiceHandler::ResolveAiSpeaker(config, nullptr), "AI");
    for (const char* name : {"", " ", "ai角色", "Ai", "AYAO"}) {
        result.characterName = name;
        EXPECT_EQ(ChoiceHandler::ResolveAiSpeaker(config, &result), "AI") << name;
    }
    result.characterName = " 阿遥 ";
    EXPECT_EQ(ChoiceHandler::ResolveAiSpeaker(config, &result), "阿遥");
}

}  // namespace
}  // namespace Reelplot
