#include "engine/scene/game_object.h"
#include "player/hack/hack_ui_manager.h"
#include "player/handlers/hack_handler.h"
#include "story_player_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view Story = R"({"startNodeId": "open", "videoNodes": [{"nodeId": "open"}]})";

/// The story player hands its hack handler the scene's lock-cracking screen: its own reference, else the first one
/// on screen, else one that is loaded but hidden (as the screen is between games).
class HackWiringTest : public StoryPlayerRun {
protected:
    HackWiringTest() {
        WriteTwoChapters(Story, Story);
        StartGame();
    }

    HackUIManager& Screen(const std::string& name) { return GameObject::Create(name).AddComponent<HackUIManager>(); }

    HackUIManager* Wired() {
        storyPanel->SetActive(false);
        EnterFromSelection("c1");
        return story->hackHandler ? story->hackHandler->hackUIManager.Get() : nullptr;
    }
};

TEST_F(HackWiringTest, TheScreensOwnReferenceFirstThenAnOpenOneThenAHiddenOne) {
    HackUIManager& hidden = Screen("Hidden");
    ASSERT_FALSE(hidden.IsHackOpen());
    EXPECT_EQ(Wired(), &hidden);

    HackUIManager& open = Screen("Open");
    open.StartHack();
    EXPECT_EQ(Wired(), &open);

    story->hackUIManagerInScene = hidden;
    EXPECT_EQ(Wired(), &hidden);
}

}  // namespace
}  // namespace Reelplot::Testing
