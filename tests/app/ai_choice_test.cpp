#include "game_options.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/stand_in_ai_service.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
using Testing::StandInAiAnswer;

// A chapter whose clips are missing, so that each video node is passed over and the story waits at its choices:
// one ordinary, and one that asks the AI character, whose intents lead on to "who" or "letter". The AI choice has no
// successors of its own: those would take the story wherever the service chose.
constexpr std::string_view Chapter = R"({"startNodeId": "meet",
  "videoNodes": [
    {"nodeId": "meet", "nextNodeIds": ["talk", "walk"]},
    {"nodeId": "who", "nextNodeIds": ["after"]}, {"nodeId": "letter", "nextNodeIds": ["after"]},
    {"nodeId": "home"}],
  "choiceNodes": [
    {"nodeId": "talk", "choiceText": "对阿遥说点什么",
     "aiDialogConfig": {"enabled": true, "characterId": "ayao", "sceneState": "雨夜的桥上",
       "intentToNodeMap": [{"intent": "外婆", "nodeId": "who"}, {"intent": "信", "nodeId": "letter"}],
       "candidateNodeIds": ["who", "letter"]}},
    {"nodeId": "walk", "choiceText": "默默走开", "nextNodeIds": ["home"]},
    {"nodeId": "after", "choiceText": "继续往前走", "nextNodeIds": ["home"]}]})";

/// The whole game over that chapter, its AI dialog client pointed at a stand-in service by settings.json.
class AIChoiceTest : public ::testing::Test {
protected:
    AIChoiceTest() {
        Write("resources/GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        Write("resources/GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
        Write("resources/GameProduceFiles/Configs/GameFuncConfig.json",
              R"({"funcConfigs": [{"name": "直接进入游戏", "config": ["是"]}]})");
        Write("resources/Config/local_config.json", Testing::QuietLocalConfig());
        Write("resources/GameProduceFiles/Configs/AICharacterConfig.json",
              R"({"llmConfig": {"provider": "glm"}, "items": [{"character_id": "ayao", "name": "阿遥"}]})");
    }

    void Write(const std::string& relative, std::string_view text) const { folder.Write("content/" + relative, text); }

    void Launch(const std::string& apiBaseUrl) {
        Write("settings.json", Json{{"AIDialogService", {{"apiBaseUrl", apiBaseUrl}, {"timeoutSeconds", 2}}}}.dump());
        game = std::make_unique<Testing::Driver>(Testing::GameOptions(folder));
        Ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Ok({{"do", "until"}, {"text", "对阿遥说点什么"}});
    }

    Json Ok(const Json& command) {
        const Json answer = game->Handle(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }

    /// Taps the AI choice and says `line` to the character.
    void Say(const std::string& line) {
        Ok({{"do", "tap"}, {"text", "对阿遥说点什么"}});
        Ok({{"do", "until"}, {"text", "确认"}, {"seconds", 2}});
        Ok({{"do", "type"}, {"text", line}});
        Ok({{"do", "tap"}, {"text", "确认"}});
    }

    bool Shows(const std::string& part) {
        const Json texts = Ok({{"do", "state"}})["texts"];
        return std::any_of(texts.begin(), texts.end(),
                           [&](const Json& text) { return text.get<std::string>().find(part) != std::string::npos; });
    }

    /// Both choices are on the screen and can be tapped.
    void ExpectChoicesUsable() {
        const Json state = Ok({{"do", "state"}});
        EXPECT_EQ(state["node"], "meet");
        int usable = 0;
        for (const Json& button : state["buttons"])
            if (button["name"].get<std::string>().starts_with("ChoiceButton_") && button["enabled"] == true)
                ++usable;
        EXPECT_EQ(usable, 2) << state["buttons"];
    }

    Testing::TempFolder folder;
    Testing::StandInAiService standIn;
    std::unique_ptr<Testing::Driver> game;
};

TEST_F(AIChoiceTest, ALineToTheCharacterPlaysTheChosenClipWithTheNamedCharactersReply) {
    standIn.SetReply("你也认识我外婆？她常说起你。");
    Launch(standIn.BaseUrl());
    Say("你认识我外婆吗");
    Ok({{"do", "until"}, {"text", "你也认识我外婆？她常说起你。"}, {"seconds", 5}});
    const Json state = Ok({{"do", "state"}});
    EXPECT_THAT(state["trail"], ::testing::Contains("who"));
    EXPECT_TRUE(Shows("阿遥"));
    EXPECT_FALSE(Shows("NPC思考中..."));
    EXPECT_THAT(standIn.Requests("POST", "/api/ai/dialog/decide"), ::testing::SizeIs(1));
}

TEST_F(AIChoiceTest, EachFailureGivesItsToastAndLeavesTheChoicesUsable) {
    Launch(standIn.BaseUrl());
    struct Case {
        StandInAiAnswer answer;
        std::string toast;
    };
    const Case cases[] = {
        {StandInAiAnswer::Slow, "AI暂时开小差了，请稍后再试~"},
        {StandInAiAnswer::NotFound, "NPC无法理解，请换个方式表达吧~"},
        {StandInAiAnswer::ServerError, "AI暂时开小差了，请稍后再试~"},
        {StandInAiAnswer::Garbage, "AI暂时开小差了，请稍后再试~"},
        {StandInAiAnswer::NoNode, "AI未返回可跳转节点，请检查意图映射或 fallbackNodeId 配置"},
    };
    for (const Case& test : cases) {
        standIn.Script(test.answer);
        Say("你好");
        if (test.answer == StandInAiAnswer::Slow) {
            EXPECT_TRUE(Shows("NPC思考中..."));
        }
        Ok({{"do", "until"}, {"text", test.toast}, {"seconds", 6}});
        Ok({{"do", "wait"}, {"seconds", 1}});  // The notice fades out.
        EXPECT_FALSE(Shows("NPC思考中..."));
        ExpectChoicesUsable();
        Ok({{"do", "wait"}, {"seconds", 3}});  // The toast goes.
    }
    // After them all the choice still works.
    standIn.Script(StandInAiAnswer::Decide);
    Say("我相信你的信");
    Ok({{"do", "until"}, {"node", "letter"}, {"seconds", 5}});
}

TEST_F(AIChoiceTest, WithTheServiceDownTheStoryGoesOnByItsOrdinaryChoice) {
    int closedPort = 0;
    {
        Testing::LoopbackServer gone;
        closedPort = gone.Port();
    }
    Launch("http://127.0.0.1:" + std::to_string(closedPort));
    Say("你好");
    Ok({{"do", "until"}, {"text", "AI暂时开小差了，请稍后再试~"}, {"seconds", 6}});
    ExpectChoicesUsable();
    Ok({{"do", "tap"}, {"text", "默默走开"}});
    Ok({{"do", "until"}, {"node", "home"}, {"seconds", 5}});
}

TEST_F(AIChoiceTest, TheInputAndTheThinkingNoticeFiftyTimesOverLeaveNothingBehind) {
    Launch(standIn.BaseUrl());
    standIn.Script(StandInAiAnswer::NoNode);
    Json first;
    Json last;
    for (int round = 0; round < 50; ++round) {
        Say("你好");
        Ok({{"do", "until"}, {"text", "AI未返回可跳转节点"}, {"seconds", 6}});
        Ok({{"do", "tap"}, {"text", "对阿遥说点什么"}});
        Ok({{"do", "until"}, {"text", "取消"}, {"seconds", 2}});
        Ok({{"do", "tap"}, {"text", "取消"}});
        Ok({{"do", "wait"}, {"seconds", 3}});  // The toast and the notice are gone.
        last = Ok({{"do", "state"}})["live"];
        if (round == 0)
            first = last;
    }
    EXPECT_EQ(last["objects"], first["objects"]);
    EXPECT_EQ(last["textures"], first["textures"]);
    EXPECT_EQ(last["decoders"], first["decoders"]);
    // The first time may still have had a start-up routine of the game under way.
    EXPECT_LE(last["routines"].get<int>(), first["routines"].get<int>());
    ExpectChoicesUsable();
}

}  // namespace
}  // namespace Reelplot
