/*
 * Checks which chapters are open, how their progress is counted and which one the list scrolls to.
 * Tests write a chapter list, start the run, then change progress, visited nodes or the saved
 * status and read the chapter records again. The saved status sits in storage under
 * "ChapterStatus" and is loaded by hand or through a restart. The chapter manager works the locks
 * out from prerequisites, while its controller holds records of its own, so some tests look at
 * both.
 */
#include "foundation/storage_manager.h"
#include "progress/chapter_controller.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// A story whose start node leads to an endpoint.
constexpr std::string_view twoNodeStory = R"({"startNodeId": "s", "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["e"]},
    {"nodeId": "e", "isEndpoint": true}]})";

class ChapterList : public ProgressRun {
protected:
    // Writes every chapter as locked, so any open one in a test was opened by the manager. No
    // prerequisites are named, which makes each chapter depend on the one before it.
    void WriteChapters(int count, std::string_view defaultId = "") {
        std::string list = "[";
        for (int index = 1; index <= count; ++index) {
            const std::string id = "c" + std::to_string(index);
            list += (index > 1 ? "," : "") + Chapter(id);
            WriteStory(id, twoNodeStory);
        }
        WriteChapterList(list + "]", defaultId);
    }

    // Lists the locks in chapter list order, true meaning locked.
    std::vector<bool> Locks() {
        std::vector<bool> locks;
        for (const ChapterData& chapter : chapters->GetAllChapters())
            locks.push_back(chapter.isLocked);
        return locks;
    }
};

TEST_F(ChapterList, WithoutSavedStatusOnlyTheFirstChapterOpensUnlessDebugUnlocksMore) {
    WriteChapters(5);
    Start();
    // The document locks c1 too; with no saved status the first chapter is opened regardless.
    EXPECT_THAT(Locks(), ElementsAre(false, true, true, true, true));

    chapters->enableDebugMode = true;
    run->Seconds(3.1f);  // The list is loaded anew only after its debounce.
    chapters->LoadChapterList();
    // Debug mode opens the first three chapters and leaves the others locked.
    EXPECT_THAT(Locks(), ElementsAre(false, false, false, true, true));
}

TEST_F(ChapterList, TheSavedStatusUnlocksOnlyWhatItsPrerequisitesFinished) {
    // c1 locked in the document; c2 after a finished c1; c3 after an unfinished c2; c4 names a chapter the saved
    // status lacks; c5 names only empty ids; c6 has no saved entry; c7, after the unfinished c6, was finished itself,
    // entered by a jump from another chapter.
    WriteChapterList("[" + Chapter("c1") + "," + Chapter("c2") + "," + Chapter("c3") + "," +
                     Chapter("c4", true, R"(, "requiredChapterIds": ["gone"])") + "," +
                     Chapter("c5", true, R"(, "requiredChapterIds": ["", ""])") + "," + Chapter("c6") + "," +
                     Chapter("c7") + "]");
    Start();
    StorageManager::SetString("ChapterStatus", R"({"chapters": [
        {"chapterId": "c1", "progress": 1}, {"chapterId": "c2", "progress": 0.5, "isLocked": false},
        {"chapterId": "c3", "progress": 0, "isLocked": false}, {"chapterId": "c4", "progress": 0},
        {"chapterId": "c5", "progress": 0.25}, {"chapterId": "c7", "progress": 1}]})");
    // Manager and controller each read the saved status for themselves, so both are told to load
    // it.
    chapters->LoadChapterStatus();
    chapters->GetChapterController()->LoadChapterStatus();

    // c2 opens because c1 stands at 1, while c3 stays locked behind c2 at 0.5, whatever its saved
    // lock says. Empty ids count as no prerequisite, so c5 opens, and the unknown "gone" keeps c4
    // shut. c7 is open because it is finished, although c6 before it is not.
    EXPECT_THAT(Locks(), ElementsAre(false, false, true, true, false, true, false));
    EXPECT_EQ(ChapterRecord("c2").progress, 0.5f);
    // A chapter missing from the saved status starts from 0.
    EXPECT_EQ(ChapterRecord("c6").progress, 0);
    // The controller takes the saved lock as it stands.
    EXPECT_FALSE(chapters->GetChapterController()->GetChapter("c3")->isLocked);
}

TEST_F(ChapterList, ASavedStatusWithoutTheFirstChapterLeavesItLocked) {
    WriteChapterList("[" + Chapter("c1") + "," + Chapter("c2") + "]");
    Start();
    // A status exists but leaves out c1, so the rule that opens the first chapter without any
    // status does not apply. c2 stays locked behind the unfinished c1.
    StorageManager::SetString("ChapterStatus", R"({"chapters": [{"chapterId": "c2", "progress": 0}]})");
    Restart();
    EXPECT_THAT(Locks(), ElementsAre(true, true));

    StorageManager::SetString("ChapterStatus", "not a status");
    chapters->LoadChapterStatus();
    // Text that cannot be parsed is treated like no status, which opens the first chapter again.
    EXPECT_THAT(Locks(), ElementsAre(false, true));
    EXPECT_TRUE(Logged("解析保存的章节状态时出错"));
    // The unreadable text stays in storage and is not overwritten by the load.
    EXPECT_EQ(StorageManager::GetString("ChapterStatus"), "not a status");
}

TEST_F(ChapterList, FinishingChapterOneUnlocksChapterTwoForGood) {
    WriteChapters(3);
    Start();
    std::vector<std::string> unlocked;
    chapters->OnChapterUnlocked.Add(nullptr, [&unlocked](std::string id) { unlocked.push_back(id); });

    ASSERT_TRUE(chapters->LoadChapter("c1", true));
    run->Seconds(0.6f);
    ASSERT_EQ(player->currentNodeId, "s");
    // The visit to the endpoint is what a later recount relies on: with s alone, one node of two
    // would count as 0.5.
    player->PlayNode("e", true);
    chapters->MarkChapterAsCompleted("c1");
    EXPECT_THAT(unlocked, ElementsAre("c2"));
    EXPECT_THAT(Locks(), ElementsAre(false, false, true));

    // The second round checks that what the first one saved on re-entering c1 still leaves c2
    // open.
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        // Entering the finished chapter again recomputes its progress from the nodes visited.
        ASSERT_TRUE(chapters->LoadChapter("c1", true));
        run->Seconds(0.6f);
        EXPECT_EQ(ChapterRecord("c1").progress, 1.0f);
        EXPECT_THAT(Locks(), ElementsAre(false, false, true)) << "after restart " << restart + 1;
    }
}

TEST_F(ChapterList, FinishingTheLastChapterUnlocksNothing) {
    WriteChapters(2);
    Start();
    int unlocks = 0;
    chapters->OnChapterUnlocked.Add(nullptr, [&unlocks](std::string) { ++unlocks; });
    chapters->MarkChapterAsCompleted("c2");
    // The last chapter is marked finished as usual; there is just no next one to open.
    EXPECT_EQ(ChapterRecord("c2").progress, 1.0f);
    EXPECT_EQ(unlocks, 0);
    // An unknown id is logged and has no further effect here.
    chapters->MarkChapterAsCompleted("missing");
    EXPECT_TRUE(Logged("找不到章节: missing"));
}

TEST_F(ChapterList, ProgressCountsVisitedVideoAndChoiceNodesUntilAnEndpointIsVisited) {
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("empty", false) + "]");
    // Four nodes count here: three videos and one choice.
    WriteStory("c1", R"({"startNodeId": "a", "videoNodes": [
        {"nodeId": "a"}, {"nodeId": "b"}, {"nodeId": "end", "isEndpoint": true}],
        "choiceNodes": [{"nodeId": "q"}]})");
    WriteStory("empty", R"({"startNodeId": "x"})");
    Start();
    chapters->currentChapterId = "c1";
    checkpoints->MarkNodeAsVisited("c1", "a");
    checkpoints->MarkNodeAsVisited("c1", "q");
    // Two visited nodes of four, a and q, give 2 / 4 = 0.5.
    EXPECT_EQ(chapters->CalculateChapterProgress("c1"), 0.5f);
    EXPECT_FALSE(chapters->IsChapterCompleted("c1"));
    checkpoints->MarkNodeAsVisited("c1", "end");
    // Three of four nodes would be 0.75, but a visited endpoint makes the chapter complete
    // although b was never seen.
    EXPECT_EQ(chapters->CalculateChapterProgress("c1"), 1.0f);
    EXPECT_TRUE(chapters->IsChapterCompleted("c1"));
    // This story has no nodes, so the answer is 0 and not a division by zero; an unknown chapter
    // gives 0 too.
    EXPECT_EQ(chapters->CalculateChapterProgress("empty"), 0);
    EXPECT_EQ(chapters->CalculateChapterProgress("missing"), 0);
}

TEST_F(ChapterList, AnAdChapterIsOfferedItsAdOnceItsPrerequisitesAreDone) {
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false, R"(, "requireAd": true)") + "]");
    WriteStory("c1", twoNodeStory);
    WriteStory("c2", twoNodeStory);
    Start();
    const ChapterData* adChapter = &ChapterRecord("c2");
    // c2 is not locked, yet the offer waits until c1, the chapter before it, is finished.
    EXPECT_FALSE(chapters->ShouldShowChapterWatchAdOffer(adChapter));
    ChapterRecord("c1").progress = 1.0f;
    EXPECT_TRUE(chapters->ShouldShowChapterWatchAdOffer(adChapter));
    // Being offered the ad does not open the chapter; that takes the watched mark.
    EXPECT_FALSE(chapters->IsChapterEnterableForStory(adChapter));

    chapters->MarkChapterAdWatched("c2");
    // The mark is stored under a key with the chapter id in it, so each chapter has its own.
    EXPECT_EQ(StorageManager::GetInt("Chapter_c2_AdWatched"), 1);
    EXPECT_FALSE(chapters->ShouldShowChapterWatchAdOffer(&ChapterRecord("c2")));
    EXPECT_TRUE(chapters->IsChapterEnterableForStory(&ChapterRecord("c2")));
    chapters->ResetAllChapterAdWatchedStatus();
    // The reset covers the mark set above, so the chapter would have to earn its entry again.
    EXPECT_FALSE(chapters->HasWatchedAd("c2"));
}

TEST_F(ChapterList, AnUnlockIsReportedOnlyWhenTheManagerUnlocksTheChapterToo) {
    // c2 names no prerequisite: the chapter before it must be finished first.
    WriteChapters(2);
    Start();
    ChapterController& controller = *chapters->GetChapterController();
    int reported = 0;
    controller.OnChapterUnlocked.Add(nullptr, [&reported](std::string) { ++reported; });
    EXPECT_FALSE(chapters->CanUnlockChapter("c2"));
    // The manager refuses, so the controller must neither report the unlock nor open its own
    // record.
    chapters->UnlockChapter("c2");
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(controller.GetChapter("c2")->isLocked);

    chapters->currentChapterId = "c1";
    // Visiting the endpoint e makes the update below count c1 as finished, which is what c2 waits
    // for.
    checkpoints->MarkNodeAsVisited("c1", "e");
    chapters->UpdateChapterProgress("c1", true);
    EXPECT_TRUE(chapters->CanUnlockChapter("c2"));
    chapters->UnlockChapter("c2");
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(ChapterRecord("c2").isLocked);
}

TEST_F(ChapterList, TheScrollFocusFollowsLastPlayedThenDefaultThenTheFurthestFinishedChapter) {
    WriteChapters(3);
    Start();
    for (ChapterData& chapter : chapters->GetAllChapters())
        chapter.progress = 1.0f;
    // Nothing was played yet and the list names no default, so the finished chapters decide.
    EXPECT_EQ(chapters->GetChapterScrollFocusChapterId(), "c3");
    for (ChapterData& chapter : chapters->GetAllChapters())
        chapter.progress = 0;
    ChapterRecord("c3").progress = 1.0f;
    EXPECT_EQ(chapters->GetChapterScrollFocusChapterId(), "c1");  // The last unlocked chapter.
    // A last played chapter comes first, even c2, which is locked here.
    chapters->PersistLastPlayedChapterId("c2");
    EXPECT_EQ(chapters->GetChapterScrollFocusChapterId(), "c2");
}

TEST_F(ChapterList, AReloadEventWithinThreeSecondsIsIgnoredWhileTheListHasChapters) {
    WriteChapters(1);
    Start();
    run->Seconds(1);
    int updates = 0;
    chapters->OnChapterListUpdated.Add(nullptr, [&updates] { ++updates; });
    chapters->HandleExternalConfigReload("chapterlist");
    // One second after the start the list is fresh and not empty, so the event passes without an
    // update.
    EXPECT_EQ(updates, 0);
    run->Seconds(3);
    // Four seconds after the start the reload goes through, and a path to the list file is
    // accepted as its name.
    chapters->HandleExternalConfigReload("Configs/ChapterList.json");
    EXPECT_EQ(updates, 1);
}

TEST_F(ChapterList, ThumbnailAndPreviewPathsTakeTheCapitalStoriesFolder) {
    WriteChapterList("[" + Chapter("c1", false, R"(, "thumbnailPath": "GameResources/stories/a.png",
        "previewVideoPath": "x/GameResources/stories/b", "jsonFilePath": "GameResources/stories/c1.json")") +
                     "]");
    Start();
    EXPECT_EQ(ChapterRecord("c1").thumbnailPath, "GameResources/Stories/a.png");
    // The folder is corrected in the middle of a path as well as at its start.
    EXPECT_EQ(ChapterRecord("c1").previewVideoPath, "x/GameResources/Stories/b");
    // The story path is left as written; the correction covers the thumbnail and preview paths.
    EXPECT_EQ(ChapterRecord("c1").jsonFilePath, "GameResources/stories/c1.json");
}

}  // namespace
}  // namespace Reelplot::Testing
