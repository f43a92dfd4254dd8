/*
 * Builds a small chapter in memory, wires the real routing, processing and playback handlers
 * together by hand, and checks where the story goes when a node has ended. A test rewrites the
 * successors of the node "end", hands it to the routing handler and reads the outcome from the
 * player's current node, the variable "trust", the buttons on screen or the recorded checkpoint
 * requests. The handlers share one story object and one player, so the wiring has to be finished
 * before the first route. A second fixture adds chapter files and a chapter manager, for jumps
 * that leave the chapter.
 */
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/jump_manager.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

// "end" has every kind of successor routing meets; each test names the successors it needs.
constexpr std::string_view Chapter = R"({
  "startNodeId": "end",
  "variables": [{"name": "trust", "type": 1, "defaultValue": "0"}],
  "videoNodes": [
    {"nodeId": "end", "nextNodeIds": []},
    {"nodeId": "next"},
    {"nodeId": "other"},
    {"nodeId": "save", "isCheckpoint": true},
    {"nodeId": "hall", "isJumpPoint": true, "jumpPointId": "hall"},
    {"nodeId": "locked", "title": "锁住的路", "showWhenUnavailable": true,
     "conditions": [{"variableName": "trust", "operation": 2, "value": "5"}]},
    {"nodeId": "hidden", "showWhenUnavailable": false,
     "conditions": [{"variableName": "trust", "operation": 2, "value": "5"}]}
  ],
  "choiceNodes": [
    {"nodeId": "ask", "choiceText": "问她", "nextNodeIds": ["next"]},
    {"nodeId": "bribe", "choiceText": "贿赂", "showWhenUnavailable": false, "nextNodeIds": ["other"],
     "conditions": [{"variableName": "trust", "operation": 2, "value": "5"}],
     "effects": [{"variableName": "trust", "operation": 1, "value": "100"}]}
  ],
  "cardNodes": [
    {"nodeId": "card", "showWhenUnavailable": false,
     "conditions": [{"variableName": "trust", "operation": 2, "value": "5"}]}
  ],
  "hackNodes": [
    {"nodeId": "lock", "showEarly": false, "conditions": [{"variableName": "trust", "operation": 2, "value": "5"}]}
  ],
  "effectNodes": [
    {"nodeId": "warm", "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]}
  ],
  "jumpNodes": [
    {"nodeId": "to-hall", "jumpPointId": "hall"},
    {"nodeId": "to-gate", "jumpPointId": "gate", "targetChapterId": "ch2"}
  ]
})";

// The next chapter, known only by the conventional path of its document.
constexpr std::string_view NextChapter = R"({
  "startNodeId": "dawn",
  "videoNodes": [{"nodeId": "dawn"}, {"nodeId": "arrive", "isJumpPoint": true, "jumpPointId": "gate"}]
})";

/// Routing over real node processing and playback, on a screen whose buttons are counted. The story player's own
/// object stays inactive, so that its wiring leaves these hand-wired handlers alone.
class NodeRoutingTest : public VariableFixture {
protected:
    NodeRoutingTest() { Build(); }

    // Sets each pointer member anew, because the cross-chapter fixture calls this a second time
    // after a restart. The order counts: story and objects first, then the player's fields, then
    // the handlers' Initialize calls that take them.
    void Build() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        // Gives "trust" its declared default of 0, at which the chapter's conditions against 5
        // fail. The tests rely on that for "locked", "hidden", "bribe", "card" and "lock".
        store->InitializeVariables(story->variables);

        GameObject& playerObject = GameObject::Create("StoryPlayer");
        // Deactivated before the component is added, so that StoryPlayer is at no moment part of
        // an active object.
        playerObject.SetActive(false);
        player = &playerObject.AddComponent<StoryPlayer>();

        GameObject& stage = GameObject::Create("Stage");
        GameObject& container = GameObject::Create("Choices", &stage);
        view = &stage.AddComponent<StoryPlayerView>();
        view->choicesContainer = &container.Transform();
        // Each choice becomes a button with its text on a child object, which is where the tests
        // read the label.
        view->choiceButtonPrefab = ObjectTemplate{"Choice", [](GameObject& root) {
                                                      root.AddComponent<Button>();
                                                      GameObject::Create("Label", &root).AddComponent<Text>();
                                                  }};
        routing = &stage.AddComponent<NodeRoutingHandler>();
        processing = &stage.AddComponent<NodeProcessingHandler>();
        playback = &stage.AddComponent<NodePlaybackHandler>();
        choices = &stage.AddComponent<ChoiceHandler>();
        jumps = &stage.AddComponent<JumpHandler>();
        checkpoint = &stage.AddComponent<CheckpointHandler>();

        // The inactive player does not fill in these fields itself. They are set before any
        // handler is initialized with it.
        player->storyData = story;
        player->currentChapterId = "ch1";
        player->view = view;
        player->nodeRoutingHandler = routing;
        player->nodeProcessingHandler = processing;
        player->nodePlaybackHandler = playback;
        player->choiceHandler = choices;
        player->jumpHandler = jumps;
        player->checkpointHandler = checkpoint;

        JumpManager* jumpManager = JumpManager::Instance();
        // Collaborators that these tests do without are passed as {}, here and in the calls below.
        jumps->Initialize(story, view, player, jumpManager, {});
        choices->Initialize(story, view, player, {}, {});
        checkpoint->Initialize(story, view, player, "ch1");
        playback->Initialize(story, view, player, jumps, {}, {}, {}, choices, {}, checkpoint, {});
        processing->Initialize(story, view, player, {}, {}, choices, {}, {}, {}, checkpoint, jumps, {}, {}, {},
                               routing);
        routing->Initialize(story, view, player, choices, {}, {}, {}, jumps, jumpManager);

        // Records each request as target<-source, so a route from "end" to "save" leaves
        // "save<-end".
        StoryPlayerEventBus::OnCheckpointNodeRequested().Add(
            routing, [this](NodeRef<VideoNode> checkpointNode, NodeRef<BaseNode> source) {
                checkpointRequests.push_back(checkpointNode->nodeId + "<-" + source->nodeId);
            });
    }

    /// The ended node "end" with these successors routes on.
    void RouteFrom(std::vector<std::string> successors) {
        // Changes the story's own node, so the successors of an earlier call are replaced, not
        // added to. Setting the current node back to "end" lets one test route many times from the
        // same place. No frame is run here: the tests read results that routing has reached by the
        // time it returns.
        NodeRef<VideoNode> ended = FindNodeRef<VideoNode>(story, "end");
        ended->nextNodeIds = std::move(successors);
        player->currentNodeId = "end";
        routing->HandleNonEndpointNode(ended);
    }

    std::vector<Button*> Buttons() const { return view->choicesContainer->Object().GetComponentsInChildren<Button>(); }

    // The chapter loaded by Build. It still points to the first chapter after a cross-chapter
    // jump, which lets a test tell the old document from the new one.
    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    NodeRoutingHandler* routing = nullptr;
    NodeProcessingHandler* processing = nullptr;
    NodePlaybackHandler* playback = nullptr;
    ChoiceHandler* choices = nullptr;
    JumpHandler* jumps = nullptr;
    CheckpointHandler* checkpoint = nullptr;
    std::vector<std::string> checkpointRequests;
};

// The cases run one after another on the same fixture, with "trust" at 0 throughout, so a side
// effect of any case would show in the checks after the loop.
TEST_F(NodeRoutingTest, TheFirstRoutableSuccessorIsEntered) {
    struct Case {
        std::vector<std::string> successors;
        std::string entered;
    };
    const std::vector<Case> cases = {
        {{"next"}, "next"},
        // A successor video wins over a choice that could be shown.
        {{"ask", "next"}, "next"},
        // Videos whose conditions fail are no candidates; a same-chapter jump is followed to its point.
        {{"locked", "to-hall"}, "hall"},
        {{JumpNode::CreateJumpNodeId("hall")}, "hall"},
        // A failed choice or card is passed over, not entered: the unchosen choice grants nothing.
        {{"bribe", "to-hall"}, "hall"},
        {{"card", "to-hall"}, "hall"},
        {{"lock", "to-hall"}, "hall"},
    };
    for (const Case& c : cases) {
        RouteFrom(c.successors);
        // Names only the first successor on failure, which is enough to tell most rows apart.
        EXPECT_EQ(player->currentNodeId, c.entered) << c.successors.front();
    }
    // Entering "bribe" would have applied its effect of 100, so a value still at 0 shows that the
    // choice was skipped with its effects.
    EXPECT_EQ(Read("trust"), "0");
    EXPECT_TRUE(Buttons().empty());
}

// Compares the whole list, so a second request for the same checkpoint would fail the test as well
// as a missing one.
TEST_F(NodeRoutingTest, ACheckpointSuccessorGoesToTheCheckpointRequest) {
    RouteFrom({"save"});
    EXPECT_EQ(checkpointRequests, (std::vector<std::string>{"save<-end"}));
}

// With even odds, 200 draws give "next" about 100 times with a standard deviation of about 7. The
// accepted range of 61 to 139 is more than five deviations wide on either side, so chance alone
// practically never fails the test, while a route that favours one video does.
TEST_F(NodeRoutingTest, EligibleVideosAreDrawnWithoutTouchingTheirWeights) {
    int nextCount = 0;
    for (int draw = 0; draw < 200; ++draw) {
        RouteFrom({"next", "other"});
        nextCount += player->currentNodeId == "next";
    }
    EXPECT_GT(nextCount, 60);
    EXPECT_LT(nextCount, 140);
    // The draw must leave the nodes as loaded: a weight or a random flag written into the shared
    // story would outlast this route.
    EXPECT_TRUE(story->FindNode<VideoNode>("next")->probabilityExpression.empty());
    EXPECT_FALSE(story->FindNode<VideoNode>("next")->isRandom);
}

// Traces "trust" through three routes: 0 becomes 1 on the first, stays 1 on the second because the
// visit is the same, and becomes 2 on the third, after the played event has opened a new visit.
TEST_F(NodeRoutingTest, LinkedEffectsApplyOncePerVisitOfTheNode) {
    // "end" waits on its choice; its end is reported again, as a repeated tap or a retry would.
    RouteFrom({"warm", "ask"});
    RouteFrom({"warm", "ask"});
    EXPECT_EQ(Read("trust"), "1");
    EXPECT_TRUE(choices->displayedChoiceNodes.contains("ask"));

    // Playing a node ends the visit: reaching "end" again applies its effects again.
    StoryPlayerEventBus::PublishVideoNodePlayed(FindNodeRef<VideoNode>(story, "end"));
    RouteFrom({"warm", "ask"});
    EXPECT_EQ(Read("trust"), "2");
}

// "locked" has showWhenUnavailable set, so it is drawn under its title but cannot be pressed,
// while "hidden" gets no button. That leaves two buttons for three successors, and the story stays
// on "end".
TEST_F(NodeRoutingTest, WhatCannotBeEnteredBecomesButtons) {
    // No video may be entered and the hack may not run: what is left waits for the player.
    RouteFrom({"locked", "hidden", "lock"});
    const std::vector<Button*> buttons = Buttons();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0]->IsInteractable());
    EXPECT_EQ(buttons[0]->Object().GetComponentInChildren<Text>()->GetText(), "锁住的路");
    EXPECT_TRUE(buttons[1]->IsInteractable());
    EXPECT_EQ(buttons[1]->Object().GetComponentInChildren<Text>()->GetText(), "继续");
    EXPECT_EQ(player->currentNodeId, "end");
}

// Adds what a jump out of the chapter needs: a document for "ch2", which the chapter list does not
// name, and a list entry for "ch3", which has no document. The two cover a chapter found by its
// path alone and one that never becomes ready.
class CrossChapterRoutingTest : public NodeRoutingTest {
protected:
    CrossChapterRoutingTest() {
        WriteResource("GameProduceFiles/Configs/ChaptersData/ch2.json", NextChapter);
        WriteResource("GameProduceFiles/Configs/ChapterList.json", R"({"chapters": [
            {"chapterId": "ch1", "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/ch1.json"},
            {"chapterId": "ch3", "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/ch3.json"}]})");
        // The files are written before the restart so that the new run starts with them in place.
        // Build then wires a fresh set of objects, replacing those the base constructor made.
        Restart();
        Build();
        GameObject::Create("Chapters").AddComponent<ChapterManager>();
        // Lets the new chapter manager run for two frames before the test body uses it.
        run->Frames(2);
    }
};

// The jump names the point "gate", which belongs to "arrive", so the story enters there and not at
// the chapter's start node "dawn". No frame passes between the route and the checks: with the
// document at hand, the jump completes within the call.
TEST_F(CrossChapterRoutingTest, AJumpPointOfAnotherChapterIsEnteredWithItsDocumentEverywhere) {
    RouteFrom({"to-gate"});

    EXPECT_EQ(player->currentNodeId, "arrive");
    EXPECT_EQ(player->currentChapterId, "ch2");
    EXPECT_EQ(ChapterManager::Instance()->currentChapterId, "ch2");
    EXPECT_EQ(CheckpointManager::Instance()->GetCurrentNodeId("ch2"), "arrive");
    // The player must hold another document than the fixture's, or the comparisons below would
    // pass with the handlers still on the old chapter.
    ASSERT_NE(player->storyData, story);
    EXPECT_TRUE(player->storyData->FindNode<VideoNode>("arrive"));
    // The handlers work on the new chapter too, and save its checkpoints under its id.
    EXPECT_EQ(routing->storyData, player->storyData);
    EXPECT_EQ(processing->storyData, player->storyData);
    EXPECT_EQ(checkpoint->storyData, player->storyData);
    EXPECT_EQ(checkpoint->currentChapterId, "ch2");
    EXPECT_FALSE(routing->IsCrossChapterJumpInProgress());
}

TEST_F(CrossChapterRoutingTest, OneJumpAtATimeAndAMissingChapterIsGivenUp) {
    // An id that could lead out of the chapter folder and an empty id are both refused at once,
    // and neither leaves a jump marked as in progress.
    EXPECT_FALSE(routing->TryJumpToJumpPointCrossChapter("gate", true, "../ch2"));
    EXPECT_TRUE(Logged("[CrossChapter] 目标章节ID含有非法路径字符，放弃跳转: ../ch2"));
    EXPECT_FALSE(routing->TryJumpToJumpPointCrossChapter("gate", true, ""));
    EXPECT_TRUE(Logged("未配置 targetChapterId"));
    EXPECT_FALSE(routing->IsCrossChapterJumpInProgress());

    // The list names the chapter, but its document is nowhere: the jump waits for it.
    EXPECT_TRUE(routing->TryJumpToJumpPointCrossChapter("gate", true, "ch3"));
    EXPECT_TRUE(routing->IsCrossChapterJumpInProgress());
    // "ch2" could be entered by itself; it is refused only because the wait for "ch3" is still on.
    EXPECT_FALSE(routing->TryJumpToJumpPointCrossChapter("gate", true, "ch2"));
    EXPECT_TRUE(Logged("[CrossChapter] 已有跨章节跳转进行中，跳过此次跳转 jumpPointId=gate targetChapterId=ch2"));

    // Three seconds outlast the 2.5 second limit. Afterwards the mark is cleared, so later jumps
    // are not blocked, and the player is still in "ch1".
    run->Seconds(3);
    EXPECT_TRUE(Logged("[CrossChapter] 目标章节 'ch3' 的跳转点 'gate' 在 2.5s 内仍未就绪，放弃跨章节跳转"));
    EXPECT_FALSE(routing->IsCrossChapterJumpInProgress());
    EXPECT_EQ(player->currentChapterId, "ch1");
}

}  // namespace
}  // namespace Reelplot::Testing
