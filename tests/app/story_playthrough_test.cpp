#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

// Two chapters whose clips are all missing, so each video node is passed over as soon as it plays and the story
// waits only at choices. Chapter one saves a checkpoint at "cp"; "cp" and "a" add to the chapter's trust.
constexpr std::string_view ChapterOne = R"({"startNodeId": "s",
  "variables": [{"name": "trust", "type": 1, "defaultValue": "0"}],
  "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["cp"]},
    {"nodeId": "cp", "isCheckpoint": true, "nextNodeIds": ["a"],
     "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]},
    {"nodeId": "a", "nextNodeIds": ["go"], "effects": [{"variableName": "trust", "operation": 1, "value": "5"}]},
    {"nodeId": "end", "isEndpoint": true}],
  "choiceNodes": [{"nodeId": "go", "choiceText": "走吧", "nextNodeIds": ["end"]}]})";

constexpr std::string_view ChapterTwo = R"({"startNodeId": "dawn",
  "videoNodes": [{"nodeId": "dawn", "nextNodeIds": ["stay"]}, {"nodeId": "home"}],
  "choiceNodes": [{"nodeId": "stay", "choiceText": "留下", "nextNodeIds": ["home"]}]})";

/// The whole game over two chapters, restarted as a player would, or after being killed.
class StoryPlaythroughTest : public ::testing::Test {
protected:
    StoryPlaythroughTest() {
        Write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"},
            {"chapterId": "c2", "chapterName": "第二章", "isLocked": true,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c2.json"}]})");
        Write("GameProduceFiles/Configs/ChaptersData/c1.json", ChapterOne);
        Write("GameProduceFiles/Configs/ChaptersData/c2.json", ChapterTwo);
        Write("GameProduceFiles/Configs/GameFuncConfig.json",
              R"({"funcConfigs": [{"name": "直接进入游戏", "config": ["是"]}]})");
    }

    void Write(const std::string& relative, std::string_view text) const {
        folder.Write("content/resources/" + relative, text);
    }

    std::unique_ptr<Testing::Driver> Launch(const std::string& data) const {
        Engine::LaunchOptions options;
        options.contentFolder = folder / "content";
        options.dataFolder = folder / data;
        options.assetsFolder = REELPLOT_ASSETS_FOLDER;
        auto game = std::make_unique<Testing::Driver>(options);
        // The player accepted the privacy policy at an earlier start, so the game opens on its chapters.
        game->Handle({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        return game;
    }

    /// The store as it stands now, in another folder, as a process killed at this moment leaves it.
    void CopyData(const std::string& from, const std::string& to) const {
        std::filesystem::copy(folder / from, folder / to, std::filesystem::copy_options::recursive);
    }

    static void Ok(Testing::Driver& game, const Json& command) {
        const Json answer = game.Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

    static bool SecondChapterUnlocked(Testing::Driver& game) {
        const Json stored = game.Handle({{"do", "stored"}, {"key", "ChapterStatus"}})["value"];
        if (!stored.is_string())
            return false;
        const Json status = Json::parse(stored.get<std::string>());
        for (const Json& chapter : status["chapters"])
            if (chapter["chapterId"] == "c2")
                return chapter["isLocked"] == false;
        return false;
    }

    Testing::TempFolder folder;
};

TEST_F(StoryPlaythroughTest, TwoChaptersWithAKillAfterACheckpointAndRestarts) {
    {
        std::unique_ptr<Testing::Driver> game = Launch("data");
        Ok(*game, {{"do", "until"}, {"text", "走吧"}});
        Json state = game->Handle({{"do", "state"}});
        EXPECT_EQ(state["chapter"], "c1");
        EXPECT_EQ(state["trail"], Json::array({"s", "cp", "a"}));
        EXPECT_EQ(game->Handle({{"do", "variable"}, {"name", "trust"}})["value"], 6);
        CopyData("data", "killed");

        Ok(*game, {{"do", "tap"}, {"text", "走吧"}});
        Ok(*game, {{"do", "wait"}, {"seconds", 3}});
        EXPECT_TRUE(SecondChapterUnlocked(*game));
        Ok(*game, {{"do", "quit"}});
    }
    {
        // Killed after the checkpoint's two clips: the game comes back at the checkpoint with the chapter's
        // variables of that moment, so its clips add to them once, not twice.
        std::unique_ptr<Testing::Driver> game = Launch("killed");
        Ok(*game, {{"do", "until"}, {"text", "走吧"}});
        const Json state = game->Handle({{"do", "state"}});
        EXPECT_EQ(state["chapter"], "c1");
        ASSERT_FALSE(state["trail"].empty());
        EXPECT_EQ(state["trail"].front(), "cp");
        EXPECT_EQ(game->Handle({{"do", "variable"}, {"name", "trust"}})["value"], 6);
        Ok(*game, {{"do", "quit"}});
    }
    for (int restart = 0; restart < 2; ++restart) {
        std::unique_ptr<Testing::Driver> game = Launch("data");
        Ok(*game, {{"do", "wait"}, {"seconds", 2}});
        EXPECT_TRUE(SecondChapterUnlocked(*game)) << "after restart " << restart + 1;

        Ok(*game, {{"do", "quit"}});
    }
}

}  // namespace
}  // namespace Reelplot
