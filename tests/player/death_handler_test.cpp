#include "engine/platform/clock.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/game_global_config_state.h"
#include "handler_run.h"
#include "player/cross_chapter_story.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/pause_handler.h"
#include "player/story_document_text.h"
#include "player/story_player_event_bus.h"
#include "player/view/chapter_select_screen.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace Reelplot::Testing {
namespace {

// The default of 5 differs from the 3 saved at a checkpoint and the 1 left after burning, so the
// value read after a death tells which of the three states the story is in.
constexpr std::string_view deathVariables = R"([{"name": "oil", "type": 1, "defaultValue": "5"}])";

/// "dead" leads back to the checkpoint "cp"; "lost" to "far", a checkpoint never reached; "gone" to none.
constexpr std::string_view deathStory = R"({"startNodeId": "s",
  "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["cp"]},
    {"nodeId": "cp", "isCheckpoint": true, "nextNodeIds": ["burn"]},
    {"nodeId": "burn", "nextNodeIds": ["dead"],
     "rateEffects": [{"variableName": "oil", "ratePerSecond": 1, "operation": "Subtract"}]},
    {"nodeId": "dead", "isDeadpoint": true, "nextNodeIds": ["burn", "cp"]},
    {"nodeId": "lost", "isDeadpoint": true, "nextNodeIds": ["far"]},
    {"nodeId": "gone", "isDeadpoint": true, "nextNodeIds": ["burn"]},
    {"nodeId": "far", "isCheckpoint": true}]})";

/// The second chapter, entered by a jump from the first.
constexpr std::string_view secondChapterStory = R"({"startNodeId": "s2",
  "videoNodes": [
    {"nodeId": "s2", "nextNodeIds": ["cp2"]},
    {"nodeId": "cp2", "isCheckpoint": true},
    {"nodeId": "dead2", "isDeadpoint": true, "nextNodeIds": ["cp2"]}]})";

/// The chapter selection the story returns to.
class Selection : public Component, public ChapterSelectScreen {
public:
    GameObject& ScreenObject() override { return Object(); }
    void ReturnToChapterSelect(const std::string& chapterId) override { returnedFrom = chapterId; }
    bool IsSelectionActive() override { return Object().ActiveSelf(); }
    void ShowAllChapters() override {}

    // "none" means that no return was requested; a test then expects either this or the id of the
    // chapter left.
    std::string returnedFrom = "none";
};

class DeathHandlerTest : public HandlerRun {
protected:
    // The handlers are created and initialized before the player and the node processing receive
    // them, because both are handed the finished pointers.
    void SetUp() override {
        StartStory(deathStory, deathVariables);
        // On an object of its own: a chapter's document reaches it only through the story player.
        GameObject& own = GameObject::Create("Death");
        death = &own.AddComponent<DeathHandler>();
        death->Initialize(story, view, storyPlayer, {}, true, DeathAdType::Rewarded);
        effects = &own.AddComponent<VariableEffectHandler>();
        effects->Initialize(story, view, storyPlayer);
        pause = &own.AddComponent<PauseHandler>();
        pause->Initialize(story, view, storyPlayer, nullptr, nullptr, nullptr);
        storyPlayer->deathHandler = death;
        storyPlayer->variableEffectHandler = effects;
        storyPlayer->pauseHandler = pause;
        processing->Initialize(story, view, storyPlayer, effects, nullptr, choices, nullptr, nullptr, death,
                               checkpointHandler, jumps, nullptr, nullptr, nullptr, nullptr);

        // The panel and the selection both start switched off, so finding either one active after
        // a death shows that the death opened it.
        GameObject& checkpointPanel = GameObject::Create("CheckpointView");
        checkpointPanel.SetActive(false);
        view->checkpointView = &checkpointPanel;
        selection = &GameObject::Create("Selection").AddComponent<Selection>();
        selection->Object().SetActive(false);
        view->chapterSelectController = Handle<ChapterSelectScreen>(selection, selection->Life());
    }

    /// The checkpoint is reached with 3 oil, which then burns down to 1.
    void ReachCheckpointAndBurn(const std::shared_ptr<StoryData>& document, const std::string& checkpointId) {
        // The order matters: 3 must be set before the checkpoint is published, so that it is
        // saved, and 1 only afterwards. A replay that restores the save then reads 3, and one that
        // does not reads 1.
        variables->SetVariable("oil", 3);
        StoryPlayerEventBus::PublishCheckpointNodeRequested(FindNodeRef<VideoNode>(document, checkpointId),
                                                            FindNodeRef<VideoNode>(document, checkpointId));
        // A fatal assertion ends only this helper, not the test that called it; the oil then stays
        // at 3.
        ASSERT_EQ(storyPlayer->currentNodeId, checkpointId);
        variables->SetVariable("oil", 1);
    }

    // HandleDeadpoint takes no node, so the current node must be set first. The dead node itself
    // is not played on the way.
    void DieAt(const std::string& nodeId) {
        storyPlayer->currentNodeId = nodeId;
        storyPlayer->HandleDeadpoint();
    }

    int Oil() { return variables->GetVariable("oil").AsInt(); }
    // Looks at the latest play only, and needs its reset mark: an ordinary entry into the same
    // checkpoint does not count as a replay.
    bool ReplayedCheckpoint(const std::string& nodeId) const {
        return !player->played.empty() && player->played.back().nodeId == nodeId && player->played.back().isReset;
    }

    DeathHandler* death = nullptr;
    VariableEffectHandler* effects = nullptr;
    PauseHandler* pause = nullptr;
    Selection* selection = nullptr;
};

struct Destination {
    DeathPage page;
    /// Whether the checkpoint is played again with the variables saved with it; else the chapter starts over.
    bool atCheckpoint;
    bool pausedAtCheckpointView;
    // Also decides whether the player's object is switched on before the death, and with it
    // whether the log line about the ad service is expected.
    bool backToSelection;
};

class DeathDestinations : public DeathHandlerTest, public ::testing::WithParamInterface<Destination> {};

TEST_P(DeathDestinations, ADeathGoesWhereTheDeathPageSays) {
    const Destination& destination = GetParam();
    GlobalConfigState().deathPage = destination.page;
    ReachCheckpointAndBurn(story, "cp");
    storyPlayer->currentNodeId = "burn";
    StoryPlayerEventBus::PublishVideoNodePlayed(Video("burn"));
    // The effect must be running before the death, or finding it stopped afterwards would prove
    // nothing.
    ASSERT_TRUE(effects->isRateEffectActive);
    if (destination.backToSelection)
        storyPlayer->Object().SetActive(true);

    DieAt("dead");
    EXPECT_FALSE(effects->isRateEffectActive) << "the burning stops with the death";
    EXPECT_FALSE(death->IsHandlingDeadpoint());
    EXPECT_TRUE(Video("dead")->isResetToCP);
    // Without an ad service the death goes straight on. Enabled, the story player hands the handler its own, whose
    // ad fails at once in a scene without the ad bridge.
    if (!destination.backToSelection) {
        EXPECT_TRUE(Logged("【死亡节点】广告服务未初始化，直接处理跳转"));
    }
    if (destination.atCheckpoint) {
        EXPECT_TRUE(ReplayedCheckpoint("cp"));
        EXPECT_EQ(Oil(), 3) << "the checkpoint's variables are back";
    } else {
        EXPECT_EQ(storyPlayer->currentNodeId, "s");
        // A chapter without a recorded node yields an empty string here and fails the comparison,
        // so the restart must also be recorded, not just played.
        EXPECT_EQ(checkpoints->GetCurrentNodeId("c1").value_or(""), "s");
    }
    EXPECT_EQ(storyPlayer->isPaused, destination.pausedAtCheckpointView);
    EXPECT_EQ(view->IsCheckpointViewActive(), destination.pausedAtCheckpointView);
    EXPECT_EQ(selection->returnedFrom, destination.backToSelection ? "c1" : "none");
    if (destination.backToSelection) {
        EXPECT_TRUE(selection->Object().ActiveSelf());
        // The two waits bracket the delay: at 0.05 seconds the player is still on, and at 0.15 in
        // total it must be off.
        run->Seconds(0.05f);
        EXPECT_TRUE(storyPlayer->Object().ActiveSelf());
        run->Seconds(0.1f);
        EXPECT_FALSE(storyPlayer->Object().ActiveSelf()) << "the story player goes off a tenth of a second later";
    }
}

// HOME restores the checkpoint too, even though it leaves for the selection; START_POINT is the
// one page here that discards it.
INSTANTIATE_TEST_SUITE_P(Pages, DeathDestinations,
                         ::testing::Values(Destination{DeathPage::GAME, true, false, false},
                                           Destination{DeathPage::HOME, true, false, true},
                                           Destination{DeathPage::CHECKPOINT, true, true, false},
                                           Destination{DeathPage::START_POINT, false, false, false},
                                           Destination{DeathPage::RECENT_CHECKPOINT, true, false, false}));

TEST_F(DeathHandlerTest, AnUnreachedCheckpointFallsBackToTheLastSavedOneAndNoCheckpointToTheStart) {
    DieAt("lost");  // Nothing saved yet: the story's first checkpoint.
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");
    // With nothing saved there are no variables to restore, so the checkpoint is entered without
    // the reset mark.
    EXPECT_TRUE(player->played.empty() || !player->played.back().isReset);

    ReachCheckpointAndBurn(story, "cp");
    DieAt("lost");
    EXPECT_TRUE(ReplayedCheckpoint("cp"));
    EXPECT_EQ(Oil(), 3);

    // The checkpoint "cp" is still saved at this point, yet it is not used: "gone" names only
    // "burn", which is no checkpoint, so the chapter starts over.
    DieAt("gone");
    EXPECT_EQ(storyPlayer->currentNodeId, "s");

    storyPlayer->currentNodeId = "burn";
    death->HandleDeadpoint();  // Not a dead point: nothing happens.
    EXPECT_EQ(storyPlayer->currentNodeId, "burn");
}

TEST_F(DeathHandlerTest, ADeathIsRecordedWithItsNodeChapterAndTimeOfDeath) {
    LoopbackServer analytics;
    analytics.Serve("POST", "/upload_event", {.body = "ok"});
    DataAnalyticsManager* manager = DataAnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->serverUrl = analytics.Url("");
    manager->SetUserId("u1");
    using namespace std::chrono;
    // The clock is fixed before the death so that the timestamp can be compared literally. The
    // 123456700 nanoseconds are 1234567 units of 100 nanoseconds, which gives the seven decimals
    // .1234567 expected below.
    SetWallClock(sys_days(year(2026) / 3 / 5) + hours(6) + minutes(3) + seconds(7) + nanoseconds(123456700));

    DieAt("gone");
    run->Frames(2);
    std::vector<std::string> bodies;
    for (const LoopbackRequest& request : analytics.Requests())
        bodies.push_back(request.body);
    // The event's value is itself JSON packed into a string, hence the escaped quotes inside it.
    // Other uploads may arrive as well, so one matching body is enough.
    EXPECT_THAT(bodies, ::testing::Contains(::testing::HasSubstr(
                            R"("event_name":"deadpoint_reached","value":"{\"node_id\":\"gone\",\"chapter_id\":)"
                            R"(\"c1\",\"timestamp\":\"2026-03-05T06:03:07.1234567Z\"}")")));
}

TEST_F(DeathHandlerTest, ADeathInAChapterEnteredByAJumpGoesBackToThatChaptersCheckpoint) {
    const std::shared_ptr<StoryData> second = ParseStoryDocument(secondChapterStory);
    ASSERT_TRUE(second);
    // The second document is installed before the running chapter is switched to it. The fixture's
    // own story member still holds the first chapter, which is why the checkpoint and the dead
    // node are looked up in the second one explicitly.
    InstallCrossChapterStory(*storyPlayer, playback->Object(), second, *chapters->GetChapter("c2"));
    SwitchRunningChapter(storyPlayer, "c2", "s2");
    ReachCheckpointAndBurn(second, "cp2");

    DieAt("dead2");
    EXPECT_TRUE(ReplayedCheckpoint("cp2")) << "found in the chapter being played, restored as that chapter's";
    EXPECT_EQ(Oil(), 3);
    EXPECT_EQ(death->currentChapterId, "c2");
    EXPECT_TRUE(FindNodeRef<VideoNode>(second, "dead2")->isResetToCP);
}

}  // namespace
}  // namespace Reelplot::Testing
