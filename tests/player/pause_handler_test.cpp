#include "player/pause_handler.h"
#include "player/story_player.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view Chapter = R"({
  "startNodeId": "dark",
  "videoNodes": [{"nodeId": "dark", "isBlackScreen": true}, {"nodeId": "street"}]
})";

constexpr std::string_view FinishedWarning = "【TriggerVideoFinished】VideoPlaybackHandler 未初始化";

/// A pause handler over a story player whose object stays inactive; the screen is absent, so the only trace of
/// ending the current node is the player's warning that it has no video playback to end.
class PauseHandlerTest : public VariableFixture {
protected:
    PauseHandlerTest() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        GameObject& playerObject = GameObject::Create("StoryPlayer");
        playerObject.SetActive(false);
        player = &playerObject.AddComponent<StoryPlayer>();
        player->storyData = story;
        pause = &GameObject::Create("Pause").AddComponent<PauseHandler>();
        pause->Initialize(story, {}, player, {}, {}, {});
    }

    int FinishedCount() const {
        int count = 0;
        for (const std::string& line : logged)
            count += line.find(FinishedWarning) != std::string::npos;
        return count;
    }

    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    PauseHandler* pause = nullptr;
};

TEST_F(PauseHandlerTest, PauseAndResumeAreIdempotent) {
    player->currentNodeId = "dark";
    pause->ResumeStory();  // Not paused: not even the black screen is looked at.
    EXPECT_EQ(FinishedCount(), 0);

    pause->PauseStory();
    pause->PauseStory();
    EXPECT_TRUE(player->isPaused);
    pause->ResumeStory();
    EXPECT_FALSE(player->isPaused);
    EXPECT_EQ(FinishedCount(), 1);  // A black-screen node ends on resume.

    player->currentNodeId = "street";
    pause->PauseStory();
    pause->ResumeStory();
    EXPECT_EQ(FinishedCount(), 1);
}

TEST_F(PauseHandlerTest, WithoutAPlayerNothingIsPaused) {
    pause->Initialize(story, {}, {}, {}, {}, {});
    pause->PauseStory();
    pause->ResumeStory();
    EXPECT_TRUE(Logged("【PauseHandler】StoryPlayer为空，无法暂停"));
    EXPECT_TRUE(Logged("【PauseHandler】StoryPlayer为空，无法恢复"));
}

}  // namespace
}  // namespace Reelplot::Testing
