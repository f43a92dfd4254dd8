/*
 * Drives the playback handler node by node and checks what a single PlayNode call does to
 * checkpoints, effects, the running clip, displayed choices and the resident variable row. Much of
 * this depends on the step from one node to the next, so tests often write the current node id
 * directly before the call. The second argument of PlayNode decides whether the node's effects are
 * applied.
 */
#include "handler_run.h"
#include "engine/scene/rect_transform.h"
#include "foundation/game_global_config_state.h"
#include "player/video/video_playback_handler.h"
#include "story/resident_variable_manager.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "a" adds 10 to hp and "cp" adds 1, so the value of hp tells which effects have run and how
// often.
constexpr std::string_view playbackStory = R"({"startNodeId": "s",
  "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["a"]},
    {"nodeId": "a", "nextNodeIds": ["pick"], "effects": [{"variableName": "hp", "operation": 1, "value": "10"}]},
    {"nodeId": "b", "nextNodeIds": ["other"]},
    {"nodeId": "cp", "isCheckpoint": true, "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]},
    {"nodeId": "loopy", "loop": true},
    {"nodeId": "still", "imagePath": "pictures/room", "displayType": 1},
    {"nodeId": "black", "isBlackScreen": true, "nextNodeIds": ["other"]},
    {"nodeId": "shows", "residentVariableShow": ["hp", "gold"], "residentVariableHide": ["gold"]}],
  "choiceNodes": [{"nodeId": "pick", "nextNodeIds": ["b"]}, {"nodeId": "other"}],
  "cardNodes": [{"nodeId": "card1"}]})";

constexpr std::string_view hpOnly = R"([{"name": "hp", "type": 1, "defaultValue": "0"}])";

/// The resident row of the view, with an entry template that shows only the variable's name.
void AddResidentRow(StoryPlayerView& view) {
    GameObject& row = GameObject::Create("Row", &view.Object());
    view.HorReVariableContainer = &row.Transform();
    view.residentVariablePrefab = {"Entry", [](GameObject&) {}};
}

class NodePlaybackTest : public HandlerRun {
protected:
    void SetUp() override { StartStory(playbackStory, hpOnly); }

    int Hp() { return variables->GetVariable("hp").AsInt(); }
    // Gives "none" both when the node has no checkpoint and when its checkpoint holds no hp.
    std::string SavedHp(const std::string& nodeId) {
        const auto saved = checkpoints->GetSavedVariables(nodeId);
        const VariableValue* hp = saved ? saved->Find("hp") : nullptr;
        return hp ? hp->TextOrNull() : "none";
    }
};

// hp goes from 0 to 10 with "a". "cp" saves that 10 before its own effect raises hp to 11, so the
// checkpoint holds the state on entry.
TEST_F(NodePlaybackTest, ACheckpointKeepsTheStateBeforeItsEffectsAndAReplayWithoutEffectsKeepsIt) {
    playback->PlayNode("a", true);
    playback->PlayNode("cp", true);
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "cp");
    EXPECT_EQ(Hp(), 11);
    EXPECT_EQ(SavedHp("cp"), "10");

    // A failed ad replays the node without its effects: the checkpoint must not take them in now.
    playback->PlayNode("cp", false);
    EXPECT_EQ(Hp(), 11);
    EXPECT_EQ(SavedHp("cp"), "10");

    playback->PlayNode("cp", true);  // A replay that applies the effects saves again, as a first play does.
    // The save again comes before the effect: 11 is stored, then hp becomes 12.
    EXPECT_EQ(SavedHp("cp"), "11");
    EXPECT_EQ(Hp(), 12);
}

TEST_F(NodePlaybackTest, AnIdOfNoPlayableKindIsRecordedAndFallsBack) {
    storyPlayer->currentNodeId = "a";
    // "card1" does exist in the story, but as a card node, which this handler does not play by id.
    playback->PlayNode("card1", true);
    EXPECT_TRUE(Logged("[NodePlaybackHandler] ⚠ 未找到目标节点: card1，将调用HandleNodeNotFound"));
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");  // None saved: the story's first checkpoint.
}

TEST_F(NodePlaybackTest, AnEmptyIdStillRaisesTheNoticesAndChangesNothingElse) {
    int adButtons = 0, playing = 0;
    storyPlayer->AdButtonEvent.Add(nullptr, [&] { ++adButtons; });
    storyPlayer->isPalyingNode.Add(nullptr, [&] {
        // Checked inside the second listener, since counts read after the call could not show the
        // order.
        EXPECT_EQ(adButtons, 1);  // The ad-button notice comes first.
        ++playing;
    });
    storyPlayer->currentNodeId = "a";
    playback->PlayNode("", true);
    EXPECT_EQ(adButtons, 1);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(storyPlayer->currentNodeId, "a");
    EXPECT_TRUE(Logged("【PlayNode】节点ID为空，无法播放"));
}

TEST_F(NodePlaybackTest, TheRunningClipIsStoppedUnlessTheNextVideoMaySwitchFast) {
    struct Case {
        const char* previous;
        bool clipPlays;
        const char* next;
        int stops;
    };
    // Each row gives the node before, whether its clip still plays, the node to play and the
    // number of stops expected from that one step.
    const Case cases[] = {
        {"a", true, "b", 0},       // Plain video to video: fast switch.
        {"loopy", false, "b", 0},  // A loop whose clip has stopped.
        {"loopy", true, "b", 1},   // A loop still running.
        {"still", false, "b", 1},  // After a still image.
        {"a", true, "black", 1},   // A black screen never switches fast.
        {"a", true, "pick", 1},    // Nor does a choice.
        {"a", true, "a", 0},       // A replay neither stops nor switches.
    };
    for (const Case& c : cases) {
        storyPlayer->currentNodeId = c.previous;
        clip->playing = c.clipPlays;
        // The clip's own flag stays false even for "loopy", so the stop expected there has to
        // follow from the node's loop setting.
        clip->looping = false;
        // The counter runs on through the cases, so each one is judged by its difference.
        const int before = clip->stops;
        playback->PlayNode(c.next, false);
        EXPECT_EQ(clip->stops - before, c.stops) << c.previous << " -> " << c.next;
    }
}

TEST_F(NodePlaybackTest, ChoicesTheNextVideoSharesStayDisplayedAndABlackScreenKeepsEverything) {
    // Set directly, so no choice node has to be played first.
    choices->displayedChoiceNodes = {"pick"};
    storyPlayer->currentNodeId = "s";
    playback->PlayNode("a", false);  // "a" leads to "pick": selective clean-up.
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("pick"));

    // "black" leads to "other" and not to "pick", so an ordinary clean-up would have removed the
    // choice.
    playback->PlayNode("black", false);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("pick"));

    playback->PlayNode("b", false);  // "b" leads elsewhere.
    // Empty also means that "other", the choice "b" leads to, is not displayed by the call itself.
    EXPECT_THAT(choices->DisplayedChoiceNodes(), IsEmpty());
}

TEST_F(NodePlaybackTest, AChoiceNodePlayedByIdIsShownWithoutAClip) {
    storyPlayer->currentNodeId = "a";
    playback->PlayNode("pick", true);
    EXPECT_EQ(storyPlayer->currentNodeId, "pick");
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("pick"));
}

TEST_F(NodePlaybackTest, WithoutAStoryPlayerTheVideoPlaybackStillFollowsTheNodeAndItsEffectsApply) {
    GameObject& lone = GameObject::Create("LoneHandlers");
    NodePlaybackHandler& loneBack = lone.AddComponent<NodePlaybackHandler>();
    VideoPlaybackHandler& video = lone.AddComponent<VideoPlaybackHandler>();
    // The player and several handlers are null here, and the video handler is the one added above.
    loneBack.Initialize(story, view, nullptr, jumps, nullptr, &video, nullptr, choices, nullptr, nullptr, nullptr);
    storyPlayer->currentNodeId = "s";

    loneBack.PlayNode("a", true);
    EXPECT_TRUE(Logged("[NodePlaybackHandler] storyPlayer为空，当前节点ID更新失败: a"));
    EXPECT_EQ(video.currentNodeId, "a");
    EXPECT_EQ(Hp(), 10);                         // Playback goes on past the missing player...
    EXPECT_EQ(storyPlayer->currentNodeId, "s");  // ...which it cannot tell.
}

TEST_F(NodePlaybackTest, EveryNodeAsksForTheResidentRowOnTheNextFrameUnlessTheyAreOff) {
    AddResidentRow(*view);
    GlobalConfigState().displayReVariable = true;
    GlobalConfigState().displalyType = ReVariableDisPlayType::HORIZONTAL;
    playback->PlayNode("shows", true);
    // "gold" is in both the show and the hide list of the node and ends up hidden.
    EXPECT_THAT(ResidentVariableManager::Instance()->GetActiveVariables(), ElementsAre("hp"));
    // The call only requests the row. Its entries are built in the next frame.
    EXPECT_TRUE(view->residentVariableInstances.empty());
    run->Frames(1);
    EXPECT_EQ(view->residentVariableInstances.size(), 1u);
    EXPECT_TRUE(view->HorReVariableContainer->Object().ActiveSelf());

    GlobalConfigState().displayReVariable = false;
    playback->PlayNode("pick", true);
    // Hiding takes effect within the call, with no frame in between.
    EXPECT_FALSE(view->HorReVariableContainer->Object().ActiveSelf());
    EXPECT_EQ(view->residentVariableInstances.size(), 1u) << "hiding keeps the entries";

    GlobalConfigState().displayReVariable = true;
    // With no active variables left, the row must still come back, and for a choice node as well.
    ResidentVariableManager::Instance()->ClearAll();
    playback->PlayNode("pick", true);
    run->Frames(1);
    EXPECT_TRUE(view->HorReVariableContainer->Object().ActiveSelf()) << "a choice node shows the row again";
}

}  // namespace
}  // namespace Reelplot::Testing
