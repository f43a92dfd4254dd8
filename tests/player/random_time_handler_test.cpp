/*
 * Exercises video nodes that end after a randomly drawn playing time. A node is announced on the
 * event bus and its clip reported as started, which arms the timer; simulated seconds then count
 * towards the target while the clip plays. Reaching the target raises the player's node-ended
 * event, which the fixture records, while leaving the node drops the watch silently. The pause
 * handler is wired to the same timer so that pauses can be tested with it.
 */
#include "handler_run.h"
#include "player/handlers/random_time_handler.h"
#include "player/pause_handler.h"
#include "player/story_player_event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// "timed" ends after exactly 3 s of its clip; the others carry the bounds their names say.
constexpr std::string_view randomStory = R"({"startNodeId": "timed",
  "videoNodes": [
    {"nodeId": "timed", "hasRandomTimeEvent": true, "randomTimeMinSeconds": 3, "randomTimeMaxSeconds": 3,
     "nextNodeIds": ["after"]},
    {"nodeId": "swapped", "hasRandomTimeEvent": true, "randomTimeMinSeconds": 8, "randomTimeMaxSeconds": 2},
    {"nodeId": "negative", "hasRandomTimeEvent": true, "randomTimeMinSeconds": -5, "randomTimeMaxSeconds": 4},
    {"nodeId": "zero", "hasRandomTimeEvent": true},
    {"nodeId": "picture", "hasRandomTimeEvent": true, "randomTimeMinSeconds": 1, "randomTimeMaxSeconds": 1,
     "displayType": 1, "imagePath": "p.png"},
    {"nodeId": "after"}]})";

class RandomTimeHandlerTest : public HandlerRun {
protected:
    // The story is started before the handlers are initialised with its objects. The pause handler
    // receives the random time handler, and the player gets pointers to both, so PauseStory and
    // ResumeStory can reach them.
    void SetUp() override {
        StartStory(randomStory);
        GameObject& handlers = GameObject::Create("Timing");
        randomTime = &handlers.AddComponent<RandomTimeHandler>();
        randomTime->Initialize(story, view, storyPlayer);
        pause = &handlers.AddComponent<PauseHandler>();
        pause->Initialize(story, view, storyPlayer, nullptr, randomTime, nullptr);
        storyPlayer->randomTimeHandler = randomTime;
        storyPlayer->pauseHandler = pause;
        storyPlayer->NodeEnded().Add(nullptr, [this](std::string nodeId) { ended.push_back(nodeId); });
    }

    /// The node is announced and its clip starts playing.
    void Play(const std::string& nodeId) {
        // The current id is set before the announcement because the watch ends once the current
        // node is a different one.
        storyPlayer->currentNodeId = nodeId;
        StoryPlayerEventBus::PublishVideoNodePlayed(Video(nodeId));
        clip->playing = true;
        view->OnVideoStarted.Raise(nullptr);
    }

    RandomTimeHandler* randomTime = nullptr;
    PauseHandler* pause = nullptr;
    std::vector<std::string> ended;
};

TEST_F(RandomTimeHandlerTest, AClipThatDoesNotLoopEndsAfterItsTotalUnpausedPlayingTime) {
    // One second counts, the ten paused seconds do not, and one more second makes 2 s of the 3 s
    // target.
    Play("timed");
    run->Seconds(1);
    storyPlayer->PauseStory();
    run->Seconds(10);
    storyPlayer->ResumeStory();
    ASSERT_TRUE(clip->playing);
    run->Seconds(1);

    // A second pause, then the clip starts again (as after buffering): the count goes on from the 2 s played.
    storyPlayer->PauseStory();
    run->Seconds(5);
    clip->playing = true;
    storyPlayer->ResumeStory();
    view->OnVideoStarted.Raise(nullptr);
    clip->playing = false;  // Stalled: adds nothing.
    run->Seconds(2);
    clip->playing = true;
    // 2 + 0.9 stays just short of 3 s; the next 0.2 s brings it to 3.1 s and must end the node
    // once.
    run->Seconds(0.9f);
    EXPECT_TRUE(ended.empty()) << "2.9 s played";
    run->Seconds(0.2f);
    EXPECT_EQ(ended, (std::vector<std::string>{"timed"})) << "ended while its clip still plays";
    EXPECT_FALSE(randomTime->randomTimerArmed);
    EXPECT_FALSE(randomTime->IsWatching());
}

TEST_F(RandomTimeHandlerTest, LeavingTheNodeFirstEndsTheWatchWithoutARequest) {
    Play("timed");
    run->Seconds(2);
    // Without the change of node these two seconds would bring the count to 4 s, past the target.
    storyPlayer->currentNodeId = "after";
    run->Seconds(2);
    EXPECT_FALSE(randomTime->IsWatching());
    EXPECT_TRUE(ended.empty());

    Play("timed");
    run->Seconds(1);
    // The picture has valid bounds of 1 s, so its display type alone keeps the timer off, and the
    // timer left by "timed" must go too.
    Play("picture");  // Not a clip: the timer is off.
    EXPECT_FALSE(randomTime->randomTimerArmed);
    EXPECT_FALSE(randomTime->IsWatching());
}

// Inclusive limits, in seconds, for the target drawn on one node.
struct Bounds {
    std::string node;
    float lowest;
    float highest;  // 0 when the event is passed over.
};

class RandomTimeBounds : public RandomTimeHandlerTest, public ::testing::WithParamInterface<Bounds> {};

TEST_P(RandomTimeBounds, TheTargetIsDrawnWithinTheBoundsClampedAndInOrder) {
    const Bounds& bounds = GetParam();
    for (int draw = 0; draw < 20; ++draw) {
        // Playing the node again makes a fresh draw, so the loop samples 20 targets.
        Play(bounds.node);
        // An event without a positive maximum is logged and leaves the timer unarmed. One pass
        // shows that, so the test returns.
        if (bounds.highest == 0) {
            EXPECT_FALSE(randomTime->randomTimerArmed);
            EXPECT_TRUE(Logged("随机时间事件的最大值无效: 0，跳过此事件"));
            return;
        }
        ASSERT_TRUE(randomTime->randomTimerArmed);
        EXPECT_GE(randomTime->currentRandomTargetSeconds, bounds.lowest);
        EXPECT_LE(randomTime->currentRandomTargetSeconds, bounds.highest);
    }
}

// The authored 8 and 2 are put in order as 2 to 8, and -5 to 4 is cut to 0 to 4. "zero" gives no
// bounds at all.
INSTANTIATE_TEST_SUITE_P(Nodes, RandomTimeBounds,
                         ::testing::Values(Bounds{"swapped", 2, 8}, Bounds{"negative", 0, 4}, Bounds{"zero", 0, 0}));

}  // namespace
}  // namespace Reelplot::Testing
