/*
 * Runs the fully wired story player against time: a rate effect that burns while choices wait, a
 * death that returns to the start, and a clip cut short by its random time. The first fixture has
 * no clips, so its node goes straight to its choices. The second makes a real clip and starts the
 * media services, since its test measures playing time. Tests move time on with the run and then
 * read the current node.
 */
#include "engine/media/media_services.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "story_player_run.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    // Some oil may have burned during the first second, so the test measures the difference from
    // here and not from the default of 9.
    const int before = Oil();
    run->Seconds(3);
    EXPECT_EQ(Oil(), before - 3) << "one step a second, also while the choices wait";

    // Puts the story on the dead point by hand instead of through the choice, so that the call
    // below handles "stay".
    story->currentNodeId = "stay";
    story->HandleDeadpoint();
    const DeathHandler* death = storyPanel->GetComponent<DeathHandler>();
    ASSERT_NE(death, nullptr);
    // The handling is over as soon as the call returns, while the return to the start is looked
    // for after another half second.
    EXPECT_FALSE(death->IsHandlingDeadpoint());
    EXPECT_EQ(death->currentChapterId, "c1");
    run->Seconds(0.5f);
    EXPECT_EQ(story->currentNodeId, "burn") << "no checkpoint to go back to: the chapter starts over";
    // Entering "burn" again starts its rate effect anew.
    EXPECT_TRUE(storyPanel->GetComponent<VariableEffectHandler>()->isRateEffectActive);
}

// "long" plays a two-second clip that random time ends after half a second of play.
constexpr std::string_view TimedStory = R"({"startNodeId": "long",
  "videoNodes": [
    {"nodeId": "long", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["after"],
     "hasRandomTimeEvent": true, "randomTimeMinSeconds": 0.5, "randomTimeMaxSeconds": 0.5},
    {"nodeId": "after"}]})";

class StoryPlayerRandomTimeTest : public StoryPlayerRun {
protected:
    StoryPlayerRandomTimeTest() {
        // The folder is made before the clip that goes into it; the story's "Clips/long.mp4" is
        // looked up under content/resources.
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        WriteTwoChapters(TimedStory, TimedStory);
        StartGame();
        Engine::StartMediaServices();
    }
};

TEST_F(StoryPlayerRandomTimeTest, TheWiredPlayerEndsARandomTimeClipAfterItsPlayingTimeWithAPauseLeftOut) {
    EnterFromSelection("c1");
    // The clip needs an unknown number of frames to start. The limit of 600 keeps one that never
    // starts from hanging the test, and the assertion after the loop then fails.
    for (int frame = 0; frame < 600 && !view->IsPlaying(); ++frame)
        run->Frames(1);
    ASSERT_TRUE(view->IsPlaying());
    ASSERT_EQ(story->currentNodeId, "long");

    run->Seconds(0.2f);
    story->PauseStory();
    // This pause alone is longer than the 0.5 seconds allowed, so the node would change here if
    // paused time counted.
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "long") << "the pause adds nothing";
    story->ResumeStory();
    // Played so far: 0.2 + 0.2 = 0.4 seconds, still under the limit of 0.5.
    run->Seconds(0.2f);
    EXPECT_EQ(story->currentNodeId, "long");
    // Brings the playing time to 0.7 seconds, past the limit of 0.5 but far from the clip's end at
    // 2.
    run->Seconds(0.3f);
    EXPECT_EQ(story->currentNodeId, "after") << "ended well before its clip";
}

}  // namespace
}  // namespace Reelplot::Testing
