/*
 * Follows a chapter from the request to enter it to the first node played: the ad and lock gates,
 * the loading of its document, the choice between start node and checkpoint, and the delayed
 * start. Tests write chapters and stories, call LoadChapter, and let the run pass the half-second
 * delay before they look at what the fake player recorded. Current nodes and stored ids carry
 * state from one entry to the next. The later tests cover the document cache, the choice of the
 * current chapter, lookups by node or jump point, and variable definitions taken from stories.
 */
#include "foundation/storage_manager.h"
#include "progress_run.h"
#include "story/json_loader.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// Every chapter of the fixture shares this story, so node ids alone do not tell chapters apart;
// tests look at the current node stored per chapter for that.
constexpr std::string_view story = R"({"startNodeId": "s", "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["m"]},
    {"nodeId": "m", "isCheckpoint": true, "nextNodeIds": ["e"]},
    {"nodeId": "e", "isEndpoint": true}]})";

class ChapterEntry : public ProgressRun {
protected:
    // Joins the records into a list. The text starts as "[", so a length above 1 means a record is
    // already there and a comma is due.
    void WriteChapters(std::string_view defaultId, const std::vector<std::string>& records) {
        std::string list = "[";
        for (const std::string& record : records)
            list += (list.size() > 1 ? "," : "") + record;
        WriteChapterList(list + "]", defaultId);
        // These stories are written whether or not the list names the chapter.
        for (const char* id : {"c1", "c2", "c3", "C1"})
            WriteStory(id, story);
    }

    // Gives the ids in the order played, with repeats, so that a node started twice shows up
    // twice.
    std::vector<std::string> PlayedNodes() const {
        std::vector<std::string> nodes;
        for (const FakeStoryPlayer::Play& play : player->played)
            nodes.push_back(play.nodeId);
        return nodes;
    }
};

TEST_F(ChapterEntry, TheAdGateThenTheLockGateWithTheirExemptions) {
    // An empty defaultId or lastPlayed means there is none, and an empty logged text means no
    // message is checked.
    struct Case {
        const char* what;
        std::string record;
        const char* defaultId;
        const char* lastPlayed;
        bool adWatched;
        bool enters;
        const char* logged;
    };
    // Having been played last lets a chapter past either gate. Being the default lets it past the
    // lock, but not if it wants an ad: even with the ad watched, the lock still holds it. Ids are
    // compared with their letter case, so a stored "C2" does not exempt "c2".
    const Case cases[] = {
        {"a locked chapter", Chapter("c2"), "", "", false, false, "章节 c2 仍处于锁定状态"},
        {"the locked last played chapter", Chapter("c2"), "", "c2", false, true, "续玩上次章节"},
        {"an ad chapter played last", Chapter("c2", false, R"(, "requireAd": true)"), "", "c2", false, true, ""},
        {"an ad chapter without its ad", Chapter("c2", false, R"(, "requireAd": true)"), "", "", false, false,
         "需观看广告后才能进入"},
        {"a locked default chapter", Chapter("c2"), "c2", "", false, true, "加载锁定的默认章节"},
        {"a locked default chapter that wants an ad", Chapter("c2", true, R"(, "requireAd": true)"), "c2", "", true,
         false, "仍处于锁定状态"},
        {"a last played id in other letter case", Chapter("c2"), "", "C2", false, false, "仍处于锁定状态"},
    };
    int index = 0;
    for (const Case& c : cases) {
        WriteChapters(c.defaultId, {Chapter("c1", false), c.record});
        // A folder of its own keeps what one case stores, such as the last played id, from
        // exempting the chapter in the next.
        dataFolder = "data-" + std::to_string(index++);
        Restart();
        // Stored after the restart, so that it lands in the folder of this case.
        if (*c.lastPlayed)
            chapters->PersistLastPlayedChapterId(c.lastPlayed);
        if (c.adWatched)
            StorageManager::SetInt("Chapter_c2_AdWatched", 1);
        // Drops the messages of the startup, so that the expected one must come from the entry
        // itself.
        logged.clear();
        EXPECT_EQ(chapters->LoadChapter("c2", true), c.enters) << c.what;
        // A refused entry must not make the chapter the current one either.
        EXPECT_EQ(chapters->currentChapterId == "c2", c.enters) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.what;
        }
    }
    EXPECT_FALSE(chapters->LoadChapter("nowhere", true));
    // The count is that of the last case's list, c1 and c2.
    EXPECT_TRUE(Logged("找不到章节ID: nowhere（ChapterManager章节数: 2）"));
}

TEST_F(ChapterEntry, TheStartNodePlaysHalfASecondAfterEntryAndTheChapterIsRemembered) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    ASSERT_TRUE(chapters->LoadChapter("c1", true));
    EXPECT_EQ(StorageManager::GetString("LastPlayedChapterId"), "c1");
    EXPECT_THAT(player->loads, ElementsAre("GameProduceFiles/Stories/c1.json"));
    // The player is asked to load without playing, because the chapter manager starts the node
    // itself after its delay.
    EXPECT_FALSE(player->autoPlayAsked);
    EXPECT_EQ(player->chapterId, "c1");
    EXPECT_EQ(player->skipResets, 1);
    // The two steps bracket the delay: nothing at 0.45 seconds, the start node by 0.55.
    run->Seconds(0.45f);
    EXPECT_TRUE(player->played.empty());
    run->Seconds(0.1f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
    EXPECT_TRUE(player->played[0].applyEffects);
}

TEST_F(ChapterEntry, AChapterWithACursorResumesUnlessTheStartNodeIsForced) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    chapters->LoadChapter("c1", true);
    run->Seconds(0.6f);
    // Passing the checkpoint m and going on to e leaves the current node beyond the checkpoint, so
    // the two can be told apart on resuming.
    player->PlayNode("m", true);
    player->PlayNode("e", true);

    player->played.clear();
    // False allows a resume; the entry with true further down starts over although the same
    // checkpoint is stored.
    chapters->LoadChapter("c1", false);
    run->Seconds(0.6f);
    ASSERT_THAT(PlayedNodes(), ElementsAre("m"));  // The last real checkpoint wins over the cursor.
    EXPECT_TRUE(player->played[0].jumped && player->played[0].isReset);

    player->played.clear();
    chapters->LoadChapter("c1", true);
    run->Seconds(0.6f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
}

TEST_F(ChapterEntry, AQuickSecondEntryCancelsWhatTheFirstWouldStartLater) {
    WriteChapters("", {Chapter("c1", false), Chapter("c2", false)});
    Start();
    chapters->LoadChapter("c1", true);
    // No frame runs between the entries, so the first start is still waiting. Left alive, it would
    // play a second "s".
    chapters->LoadChapter("c2", true);
    run->Seconds(0.6f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c2"), "s");

    // A chapter resumed at its checkpoint, then left at once for another: the first resume must not write its node
    // into the second chapter.
    chapters->currentChapterId = "c1";
    // Player and manager are both put back into c1, so that playing m is recorded there and gives
    // the next entry something to resume.
    player->chapterId = "c1";
    player->PlayNode("m", true);
    player->played.clear();
    chapters->LoadChapter("c1", false);
    chapters->LoadChapter("c2", true);
    run->Seconds(0.6f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c2"), "s");
    // c1 keeps its own place although it was left before the resume could play.
    EXPECT_EQ(checkpoints->GetCurrentNodeId("c1"), "m");
}

TEST_F(ChapterEntry, AStartNodeThePlayerAlreadyStartedIsNotPlayedAgain) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    chapters->LoadChapter("c1", true);
    // Starts the node inside the half-second delay. The delayed start has to notice this, or the
    // list below would hold "s" twice.
    player->PlayNode("s", true);
    run->Seconds(0.6f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
}

TEST_F(ChapterEntry, ADocumentThatNeverLoadsIsAwaitedFortyFiveFrames) {
    // The chapter is listed, but no story is written for it.
    WriteChapterList("[" + Chapter("c1", false) + "]");
    Start();
    logged.clear();
    chapters->LoadChapter("c1", true);
    run->Seconds(2);
    std::vector<std::string> waits;
    // Cuts out what stands between the 11 characters of "retryFrame:" and the next "<", so
    // "retryFrame:15/45<" gives "15/45". Without a "<" the rest of the line is taken.
    for (const std::string& line : logged)
        if (const std::size_t at = line.find("retryFrame:"); at != std::string::npos)
            waits.push_back(line.substr(at + 11, line.find_first_of("<", at) - at - 11));
    // The wait reports its first frame and then every fifteenth, up to the limit of 45.
    EXPECT_THAT(waits, ElementsAre("1/45", "15/45", "30/45", "45/45"));
    EXPECT_TRUE(Logged("LoadChapter 章节数据加载失败或无节点 -> chapterId:c1"));
    // The failed load does not undo the entry: the chapter stays current with nothing played.
    EXPECT_EQ(chapters->currentChapterId, "c1");
    EXPECT_TRUE(player->played.empty());
}

TEST_F(ChapterEntry, AStandInLeftInTheLoadersCacheIsDroppedSoTheRealDocumentIsRead) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    // What a load that timed out leaves behind.
    JsonLoader::Instance()->storyDataCache["GameProduceFiles/Stories/c1.json"] = JsonLoader::CreateEmptyStoryData();
    chapters->LoadChapter("c1", true);
    run->Seconds(0.6f);
    EXPECT_THAT(PlayedNodes(), ElementsAre("s"));
}

TEST_F(ChapterEntry, TheDocumentCacheDropsItsOldestAdditionAtEight) {
    WriteChapters("", {Chapter("c1", false)});
    Start();
    chapters->RemoveStoryDataCache("GameProduceFiles/Stories/c1.json");  // Read at start for its definitions.
    const auto document = std::make_shared<StoryData>();
    // A to H fill the cache to its eight entries. The entry read at start was removed first, since
    // it would otherwise be the oldest and fall out in place of A.
    for (char name = 'A'; name <= 'H'; ++name)
        chapters->AddToStoryDataCache(std::string(1, name), document);
    // The cache makes room before it looks whether the name is known: adding H again drops A and
    // leaves the seven from B to H.
    chapters->AddToStoryDataCache("H", document);
    EXPECT_EQ(chapters->TryGetCachedStoryData("A"), nullptr);
    EXPECT_NE(chapters->TryGetCachedStoryData("B"), nullptr);
    chapters->AddToStoryDataCache("I", document);  // Seven were left: the eighth drops nothing.
    EXPECT_NE(chapters->TryGetCachedStoryData("B"), nullptr);
    chapters->AddToStoryDataCache("J", document);
    EXPECT_EQ(chapters->TryGetCachedStoryData("B"), nullptr);
    EXPECT_NE(chapters->TryGetCachedStoryData("C"), nullptr);
}

TEST_F(ChapterEntry, TheCurrentChapterFallsBackToTheFirstUnfinishedEnterableOne) {
    WriteChapters("c3", {Chapter("c1", false, R"(, "progress": 1)"), Chapter("c2", false, R"(, "progress": 0.4)"),
                         Chapter("c3", true, R"(, "requireAd": true)")});
    Start();
    // c1 is finished, and the default c3 is locked and wants an ad, so c2 at 0.4 is chosen.
    EXPECT_EQ(chapters->GetCurrentChapter()->chapterId, "c2");
    ChapterRecord("c2").progress = 1;
    EXPECT_EQ(chapters->GetCurrentChapter()->chapterId, "c2");  // The last enterable one.
    // An explicit entry context goes before the search, even for a chapter that cannot be entered.
    chapters->SetEntryChapterContext("c3");
    EXPECT_EQ(chapters->GetCurrentChapter()->chapterId, "c3");
}

TEST_F(ChapterEntry, NodesAndJumpPointsAreFoundInTheirChapterOnly) {
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false) + "]");
    WriteStory("c1", story);
    // q carries a jump point id but its flag is false, and the flag decides.
    WriteStory("c2", R"({"startNodeId": "x", "videoNodes": [{"nodeId": "x"},
        {"nodeId": "p", "isJumpPoint": true, "jumpPointId": "gate"},
        {"nodeId": "q", "isJumpPoint": false, "jumpPointId": "door"}]})");
    Start();
    chapters->currentChapterId = "c1";
    std::string found = "none";
    chapters->FindChapterByNodeIdAsync(
        "x", [&found](ChapterData* chapter) { found = chapter->chapterId; }, [&found] { found = "not found"; });
    // The callback has already run when the call returns, as no frame passes before this check.
    // Node x exists, but in c2, while c1 is current.
    EXPECT_EQ(found, "not found");
    chapters->FindChapterByNodeIdAsync(
        "m", [&found](ChapterData* chapter) { found = chapter->chapterId; }, [&found] { found = "not found"; });
    EXPECT_EQ(found, "c1");

    ChapterData* chapter = nullptr;
    std::string target;
    // The chapter searched is the one named in the call, not the current one.
    EXPECT_TRUE(chapters->TryGetJumpPointInChapter("c2", "gate", chapter, target));
    EXPECT_EQ(chapter->chapterId, "c2");
    EXPECT_EQ(target, "p");
    EXPECT_FALSE(chapters->TryGetJumpPointInChapter("c2", "door", chapter, target));
    // A failed search clears the pointer, which still held c2 from the call before.
    EXPECT_EQ(chapter, nullptr);
}

TEST_F(ChapterEntry, WithoutAVariablesDocumentUpToFiveChaptersGiveTheirStoriesDefinitions) {
    // Five is the last count at which the stories are read; six tests the step beyond it.
    for (const int count : {5, 6}) {
        std::string list = "[";
        for (int index = 1; index <= count; ++index) {
            const std::string id = "v" + std::to_string(index);
            list += (index > 1 ? "," : "") + Chapter(id, false);
            WriteStory(id, R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}], "variables": [
                {"name": "var)" +
                               std::to_string(index) + R"(", "type": 1, "defaultValue": "7"}]})");
        }
        WriteChapterList(list + "]");
        // The new list is taken up by a full restart, which also rebuilds the variable
        // definitions.
        Restart();
        const VariableManager::Definitions definitions = variables->GetVariableDataList();
        std::vector<std::string> names;
        // Leaves out definitions that do not come from these stories.
        for (const VariableManager::Definition& definition : definitions)
            if (definition->name.starts_with("var"))
                names.push_back(definition->name);
        if (count == 5) {
            EXPECT_THAT(names, ElementsAre("var1", "var2", "var3", "var4", "var5"));
        } else {
            // Beyond the limit no story is read for definitions, not even the first five.
            EXPECT_TRUE(names.empty());
        }
    }
}

}  // namespace
}  // namespace Reelplot::Testing
