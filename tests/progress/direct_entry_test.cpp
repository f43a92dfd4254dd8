/*
 * Checks where the game goes when it enters a chapter directly at the start: into a chapter, or to
 * the chapter selector. A test writes a chapter list, often makes a saved game in a first run,
 * restarts with direct entry on, and reads the result as one short string from Outcome. The last
 * test is separate and checks the time scale of the older game state manager.
 */
#include "engine/scene/time.h"
#include "foundation/storage_manager.h"
#include "progress/game_state_manager.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// Played to its checkpoint, a chapter is not finished: "e" stays unvisited.
constexpr std::string_view story = R"({"startNodeId": "s", "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["m"]}, {"nodeId": "m", "isCheckpoint": true, "nextNodeIds": ["e"]},
    {"nodeId": "e"}]})";

class DirectEntry : public ProgressRun {
protected:
    void WriteChapters(std::string_view defaultId, const std::vector<std::string>& records) {
        // The list starts as "[", one character long, so a size above 1 means a record is already
        // in and a comma is due.
        std::string list = "[";
        for (const std::string& record : records)
            list += (list.size() > 1 ? "," : "") + record;
        WriteChapterList(list + "]", defaultId);
        // Each id gets a story, listed or not, so a refused entry cannot be put down to a missing
        // file.
        for (const char* id : {"c1", "c2", "c3"})
            WriteStory(id, story);
    }

    /// The chapter the direct entry went into and the first node played there, or "selector".
    std::string Outcome() {
        // Lets the entry finish before looking. The selector is checked first, so that both panels
        // being shown gets its own answer instead of passing as either one. The first node played
        // tells a resume ("m") from a fresh start ("s").
        run->Seconds(1);
        if (selector->ActiveSelf())
            return storyPanel->ActiveSelf() ? "both panels" : "selector";
        if (player->played.empty())
            return "nothing played";
        return player->chapterId + "/" + player->played.front().nodeId;
    }

    /// A saved game with c2 played up to its checkpoint.
    void PlayChapterTwoToItsCheckpoint() {
        Start();
        // c2 is locked in the list, so this run's record is opened before the chapter is loaded.
        ChapterRecord("c2").isLocked = false;
        ASSERT_TRUE(chapters->LoadChapter("c2", true));
        run->Seconds(0.6f);
        player->PlayNode("m", true);
    }
};

TEST_F(DirectEntry, AChapterListThatNeverComesLeavesThePlayerTheChapterSelector) {
    Start(true);
    EXPECT_FALSE(selector->ActiveSelf());
    // The limit is 120 frames: nothing is logged up to here, and two more frames pass it.
    run->Frames(119);
    EXPECT_FALSE(Logged("等待章节列表超时"));
    run->Frames(2);
    EXPECT_TRUE(Logged("[Entry] 等待章节列表超时（120 帧），无法进入默认章节"));
    // Collects the frame count from each waiting message. The marker takes 10 bytes in UTF-8,
    // three characters of 3 bytes and a space, and the number ends at the next space.
    std::vector<std::string> waits;
    for (const std::string& line : lines)
        if (const std::size_t at = line.find("已等待 "); at != std::string::npos)
            waits.push_back(line.substr(at + 10, line.find(' ', at + 10) - at - 10));
    EXPECT_THAT(waits, ElementsAre("1", "30", "60", "90", "119", "120"));
    EXPECT_TRUE(selector->ActiveSelf());
    EXPECT_FALSE(storyPanel->ActiveSelf());
}

TEST_F(DirectEntry, TheLastPlayedChapterResumesThenAnEnterableDefaultStartsElseTheSelector) {
    struct Case {
        const char* what;
        const char* defaultId;
        bool lastPlayed;
        const char* outcome;
    };
    // c3 stays locked throughout, so as a default it cannot be entered. Without a default, the
    // entry finds c1, the unlocked chapter.
    const Case cases[] = {
        {"a locked default, nothing played", "c3", false, "selector"},
        {"a locked default, c2 played last", "c3", true, "c2/m"},
        {"an open default, nothing played", "c1", false, "c1/s"},
        {"an open default, c2 played last", "c1", true, "c2/m"},
        {"no default, nothing played", "", false, "c1/s"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A folder per case keeps one case's saved game out of the next.
        dataFolder = "data-" + std::to_string(index++);
        WriteChapters(c.defaultId, {Chapter("c1", false), Chapter("c2"), Chapter("c3")});
        if (c.lastPlayed)
            PlayChapterTwoToItsCheckpoint();
        else
            Start();
        // The run before this one only prepares the saved game; direct entry happens here.
        Restart(true);
        EXPECT_EQ(Outcome(), c.outcome) << c.what;
    }
}

TEST_F(DirectEntry, AChapterInferredFromTheCheckpointsButNowLockedLeadsToTheSelector) {
    WriteChapters("", {Chapter("c1", false), Chapter("c2")});
    PlayChapterTwoToItsCheckpoint();
    // With this key gone, the saved checkpoints are what still points to c2, and its lock then
    // stops the entry.
    StorageManager::DeleteKey("LastPlayedChapterId");
    KillAndRestart(true);
    EXPECT_EQ(Outcome(), "selector");
    EXPECT_TRUE(Logged("章节 c2 仍处于锁定状态"));
}

TEST_F(DirectEntry, TheOldPlayFlowsStateSetsTheTimeScale) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    GameStateManager* state = GameStateManager::Instance();
    state->SetGameState(GameStateManager::GameState::Paused);
    EXPECT_EQ(Time().timeScale, 0);
    // Back to 1 first, so that the next 0 comes from ShowingAd and is not left over from Paused.
    state->SetGameState(GameStateManager::GameState::Playing);
    EXPECT_EQ(Time().timeScale, 1);
    state->SetGameState(GameStateManager::GameState::ShowingAd);
    EXPECT_EQ(Time().timeScale, 0);
    state->SetGameState(GameStateManager::GameState::MainMenu);
    EXPECT_EQ(Time().timeScale, 0);
    EXPECT_EQ(state->GetCurrentState(), GameStateManager::GameState::MainMenu);
}

}  // namespace
}  // namespace Reelplot::Testing
