/*
 * Plays a small story in a simulated game and checks which checkpoints, cursors, visited nodes and
 * variable snapshots are stored and brought back. The fixture writes two chapters with the same
 * story before the game starts; a test then calls Start, plays nodes through PlayThrough, and in
 * many cases restarts to see what survives. Two copies of the state are compared along the way:
 * what the checkpoint manager answers in memory, and the "GameState" JSON in storage. The expected
 * hp values show how far play has come, because each node adds a different amount.
 */
#include "engine/json/json.h"
#include "foundation/storage_manager.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// hp rises on every node; "m" is a checkpoint, "n" is not; gold is kept across chapters.
constexpr std::string_view story = R"({"startNodeId": "s", "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["a"]},
    {"nodeId": "a", "effects": [{"variableName": "hp", "operation": 1, "value": "10"}]},
    {"nodeId": "m", "isCheckpoint": true, "effects": [{"variableName": "hp", "operation": 1, "value": "1"}]},
    {"nodeId": "k", "isCheckpoint": true},
    {"nodeId": "n", "effects": [{"variableName": "hp", "operation": 1, "value": "100"},
                                 {"variableName": "gold", "operation": 1, "value": "5"}]},
    {"nodeId": "e", "isEndpoint": true}],
    "variables": [{"name": "hp", "type": 1, "defaultValue": "0"}]})";

// Only gold carries a persistenceType, which is why a restored checkpoint takes hp back but leaves
// gold as it is.
constexpr std::string_view definitions = R"([
    {"name": "hp", "type": 1, "defaultValue": "0"},
    {"name": "gold", "type": 1, "defaultValue": "0", "persistenceType": 1}])";

// Both chapters share node ids, so "m" alone does not say which chapter is meant. Calls that take
// just a node id, such as SaveCheckpoint, work on chapters->currentChapterId.
class Checkpoints : public ProgressRun {
protected:
    // Files go out before Start so that the first load finds them. A test that needs other
    // definitions overwrites them here and then starts or restarts.
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false) + "]");
        WriteStory("c1", story);
        WriteStory("c2", story);
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", definitions);
    }

    /// Enters the chapter from its start and plays the given nodes after the start node.
    void PlayThrough(const std::string& chapterId, const std::vector<std::string>& nodes) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(chapters->LoadChapter(chapterId, true));
        // Gives the chapter time to load and play its start node, which is why "s" comes first in
        // the visited nodes. The nodes below then follow with no time between them.
        run->Seconds(0.6f);
        for (const std::string& node : nodes)
            player->PlayNode(node, true);
    }

    // Parses what storage holds at this moment, so a check on it fails if a change has reached the
    // manager's memory alone.
    Json StoredState() const { return ParseJson(StorageManager::GetString("GameState")).value; }

    // Keeps the order in which the manager holds the checkpoints, which the tests compare exactly.
    // A chapter without saved checkpoints gives an empty list.
    std::vector<std::string> SavedCheckpointNodes(const std::string& chapterId) const {
        std::vector<std::string> nodes;
        if (const auto* saved = checkpoints->GetCheckpoints(chapterId))
            for (const auto& [nodeId, checkpoint] : *saved)
                nodes.push_back(nodeId);
        return nodes;
    }
};

// Both chapters get an entry although neither was played after the state was deleted. The last
// played chapter is planted by hand so that its removal can be seen.
TEST_F(Checkpoints, AFirstStartWritesEveryChapterEmptyAndForgetsTheLastPlayedChapter) {
    Start();
    StorageManager::DeleteKey("GameState");
    StorageManager::SetString("LastPlayedChapterId", "c2");
    KillAndRestart();
    const Json state = StoredState();
    ASSERT_EQ(state["chapters"].size(), 2u);
    EXPECT_EQ(state["chapters"][0]["chapterId"], "c1");
    EXPECT_EQ(state["chapters"][1]["currentNodeId"], "");
    EXPECT_TRUE(state["chapters"][1]["checkpoints"].empty());
    EXPECT_FALSE(StorageManager::HasKey("LastPlayedChapterId"));
    EXPECT_TRUE(Wrote("event=CheckpointReset"));
}

TEST_F(Checkpoints, EveryNodePlayedMovesTheCursorAndCountsAsVisited) {
    Start();
    PlayThrough("c1", {"a", "n"});
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "n");
    EXPECT_THAT(checkpoints->GetVisitedNodes("c1"), ElementsAre("s", "a", "n"));
    EXPECT_THAT(SavedCheckpointNodes("c1"), ElementsAre("s"));  // The start node's, from the first entry.
    // Storage already has the new cursor, with no restart or explicit save in between.
    EXPECT_EQ(StoredState()["chapters"][0]["currentNodeId"], "n");
}

// Order and time are separate: saving "m" again makes it the newest, yet it stays ahead of "k" in
// the list, as the final s, m, k shows.
TEST_F(Checkpoints, SavingANodeAgainReplacesItsCheckpointInPlaceWithTheNewTime) {
    Start();
    PlayThrough("c1", {"m", "k"});
    // Saved at the same moment: the one first in saving order counts as the last.
    EXPECT_EQ(checkpoints->GetLastSavedCheckpointId(), "m");
    run->Seconds(2);
    player->PlayNode("k", true);
    EXPECT_EQ(checkpoints->GetLastSavedCheckpointId(), "k");
    run->Seconds(2);
    player->PlayNode("m", true);
    EXPECT_EQ(checkpoints->GetLastSavedCheckpointId(), "m");
    EXPECT_THAT(SavedCheckpointNodes("c1"), ElementsAre("s", "m", "k"));
}

TEST_F(Checkpoints, AChapterResumesAtItsLastRealCheckpointOrAtTheCursorPastTheStart) {
    Start();
    PlayThrough("c1", {"a"});
    // The shared pointer keeps the document alive while its raw pointer is handed to the manager
    // and the player goes on to other nodes.
    const std::shared_ptr<StoryData> document = player->document;
    // "s" is stored as a checkpoint but the story does not mark it as one, so it is passed over
    // and the cursor at "a" decides.
    EXPECT_EQ(checkpoints->ResolveChapterResumeNodeId("c1", document.get()), "a");
    player->PlayNode("m", true);
    player->PlayNode("n", true);
    // The cursor now stands at "n", but a marked checkpoint wins over it.
    EXPECT_EQ(checkpoints->ResolveChapterResumeNodeId("c1", document.get()), "m");

    // A saved node that the story no longer marks as a checkpoint stays stored but is never resumed.
    checkpoints->SaveCheckpoint("n");
    EXPECT_EQ(checkpoints->ResolveChapterResumeNodeId("c1", document.get()), "m");
    EXPECT_TRUE(Logged("【检查点过滤】节点 n 不是真正的检查点节点，已跳过"));
    EXPECT_THAT(SavedCheckpointNodes("c1"), ElementsAre("s", "m", "n"));
}

// Traces hp through a kill: "a" adds 10, the snapshot at "m" is taken at 10, "m" adds 1 to make
// 11, and "n" adds 100 to make 111. The resume goes back to 10 and plays "m" once more, ending at
// 11.
TEST_F(Checkpoints, KilledAfterACheckpointTheGameResumesThereWithThatMomentsVariables) {
    Start();
    PlayThrough("c1", {"a", "m"});
    ASSERT_EQ(Read("hp"), "11");
    player->PlayNode("n", true);  // Past the checkpoint: hp 111, gold 5.
    ASSERT_EQ(Read("hp"), "111");

    // With true the game enters a chapter by itself: the test makes no LoadChapter call after
    // this.
    KillAndRestart(true);
    run->Seconds(1);
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(player->played.empty());
    EXPECT_EQ(player->played.back().nodeId, "m");
    EXPECT_TRUE(player->played.back().isReset);
    EXPECT_EQ(chapters->currentChapterId, "c1");
    // The checkpoint's snapshot (hp 10, taken before its own effect) with the checkpoint's effect played again.
    EXPECT_EQ(Read("hp"), "11");
    EXPECT_EQ(Read("gold"), "5");  // Kept across chapters: a checkpoint does not take it back.
    // Before the kill the cursor stood at "n"; resuming moves it back.
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");

    // The restored values are the stored ones now, for the next start.
    Restart();
    EXPECT_EQ(Read("hp"), "11");
}

TEST_F(Checkpoints, AtStartStoredValuesWinAndSnapshotsFillOnlyWhatStorageLacks) {
    Start();
    PlayThrough("c1", {"a", "m", "n"});
    ASSERT_EQ(Read("hp"), "111");
    // A value of another chapter that only a snapshot still holds, its key gone.
    chapters->currentChapterId = "c2";
    // With c2 as the current chapter, the checkpoint is filed there. The value has its full key,
    // chapter id plus name, and goes into the snapshot alone. The current chapter is then set back
    // to c1 for the rest of the run.
    VariableManager::Values extra;
    extra.Set("c2_lost", 42);
    checkpoints->SaveCheckpoint("k", &extra);
    chapters->currentChapterId = "c1";
    // Declares "lost" before the restart, by its bare name, so that "c2_lost" has a definition to
    // match.
    WriteResource("GameProduceFiles/Configs/Variables/Variables.json", R"([
        {"name": "hp", "type": 1, "defaultValue": "0"},
        {"name": "lost", "type": 1, "defaultValue": "0"},
        {"name": "gold", "type": 1, "defaultValue": "0", "persistenceType": 1}])");

    Restart();
    EXPECT_EQ(Read("hp"), "111");  // Not the 10 or 11 of the snapshots at "m".
    // A named local keeps the values alive while the pointer from Find refers to one of them.
    const VariableManager::Values second = variables->GetChapterVariables("c2");
    const VariableValue* lost = second.Find("lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(*lost, VariableValue(42));
    // The value filled in from the snapshot is also written back to storage under its full key.
    EXPECT_EQ(StorageManager::GetInt("c2_lost"), 42);
}

// An underscore does not tell where the chapter id ends. Cut at the first one, "chapter_1_hp"
// would belong to a chapter "chapter", and the plain name "max_hp" would become variable "hp" of a
// chapter "max".
TEST_F(Checkpoints, ChapterIdsAndNamesWithUnderscoresRestoreOnlyTheirOwnChapter) {
    WriteChapterList("[" + Chapter("chapter_1", false) + "]");
    WriteStory("chapter_1", story);
    WriteResource("GameProduceFiles/Configs/Variables/Variables.json", R"([
        {"name": "hp", "type": 1, "defaultValue": "0"},
        {"name": "max_hp", "type": 1, "defaultValue": "50"}])");
    Start();
    PlayThrough("chapter_1", {"a", "m"});
    ASSERT_EQ(Read("hp"), "11");
    player->PlayNode("n", true);
    // hp stands at 111 here; loading goes back to the snapshot's 10 and plays the effect of "m"
    // again.
    ASSERT_TRUE(checkpoints->LoadCheckpoint("m"));
    EXPECT_EQ(Read("hp"), "11");
    EXPECT_EQ(Read("max_hp"), "50");
    EXPECT_TRUE(variables->GetChapterVariables("max").Empty());  // No chapter made of a bare "max_hp".
    // A restart reads the stored keys and snapshots afresh, so the same split is checked a second
    // time.
    Restart();
    EXPECT_EQ(Read("hp"), "11");
    EXPECT_TRUE(variables->GetChapterVariables("max").Empty());
}

TEST_F(Checkpoints, ResumingACursorThatIsNoCheckpointKeepsTheVariablesAndReplaysWithoutEffects) {
    Start();
    PlayThrough("c1", {"a", "n"});
    ASSERT_EQ(Read("hp"), "110");
    // Cleared so that the size check below counts just what LoadCheckpoint plays.
    player->played.clear();
    ASSERT_TRUE(checkpoints->LoadCheckpoint("n"));
    // Replaying "n" with its effects would have made this 210.
    EXPECT_EQ(Read("hp"), "110");
    ASSERT_EQ(player->played.size(), 1u);
    EXPECT_FALSE(player->played[0].applyEffects);
    // Playing "n" does not store it; resuming there does.
    EXPECT_THAT(SavedCheckpointNodes("c1"), ElementsAre("s", "n"));
}

TEST_F(Checkpoints, NothingIsWrittenBeforeTheStoredStateIsReadOrWithoutTheChapterList) {
    Start();
    PlayThrough("c1", {"a", "m"});
    const std::string saved = StorageManager::GetString("GameState");

    // The chapter is asked for on the very first frame, before the start-up read.
    runFirstFrame = false;
    // No frame has run when the cursor is asked for. The question must be answered from storage,
    // and must not leave an empty state behind that gets written over the saved one during the
    // next two frames.
    Restart();
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");
    run->Frames(2);
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");

    // A run whose chapter list never came writes nothing as it ends.
    runFirstFrame = true;
    WriteChapterList("not a list");
    Restart();
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false) + "]");
    // This restart ends the run that had no chapter list. Had that run written its state on the
    // way out, the cursor at "m" would be gone now.
    Restart();
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");
    // Shows that "m" was in storage before the first restart, so the checks above had something to
    // lose.
    EXPECT_THAT(saved, HasSubstr(R"("currentNodeId":"m")"));
}

TEST_F(Checkpoints, AnUnreadableStateStartsOverButLeavesChapterStatusAndVariables) {
    Start();
    PlayThrough("c1", {"a"});
    const std::string status = StorageManager::GetString("ChapterStatus");
    // Only this key is damaged. Chapter status and variables are stored under keys of their own,
    // so hp is still the 10 from "a".
    StorageManager::SetString("GameState", "{broken");
    KillAndRestart();
    EXPECT_TRUE(Logged("解析游戏状态时出错"));
    EXPECT_TRUE(SavedCheckpointNodes("c1").empty());
    EXPECT_EQ(StorageManager::GetString("ChapterStatus"), status);
    EXPECT_EQ(Read("hp"), "10");
}

TEST_F(Checkpoints, SavedVariablesComeBackTypedByTheirBareNames) {
    Start();
    PlayThrough("c1", {"a", "m"});
    const std::optional<VariableManager::Values> saved = checkpoints->GetSavedVariables("m");
    // Must hold before the dereferences below; an unknown node gives an empty optional instead.
    ASSERT_TRUE(saved);
    // The live hp is 11 by now; the snapshot was taken before the effect of "m". Names come
    // without the "c1_" prefix, and gold, not yet touched, has its default.
    EXPECT_EQ(*saved->Find("hp"), VariableValue(10));
    EXPECT_EQ(*saved->Find("gold"), VariableValue(0));
    EXPECT_FALSE(checkpoints->GetSavedVariables("nowhere"));
}

// Clearing one node leaves the chapter's others. Clearing all of them also forgets the last played
// chapter, but the cursor and the visited nodes are kept apart from the checkpoints and stay.
TEST_F(Checkpoints, ClearingCheckpointsKeepsCursorsAndVisitedNodes) {
    Start();
    PlayThrough("c1", {"m"});
    checkpoints->ClearCheckpoint("c1", "m");
    EXPECT_THAT(SavedCheckpointNodes("c1"), ElementsAre("s"));
    checkpoints->ClearAllCheckpoints();
    EXPECT_TRUE(SavedCheckpointNodes("c1").empty());
    EXPECT_FALSE(StorageManager::HasKey("LastPlayedChapterId"));
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");
    EXPECT_TRUE(checkpoints->IsNodeVisited("c1", "m"));
}

}  // namespace
}  // namespace Reelplot::Testing
