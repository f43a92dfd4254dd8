/*
 * Exercises achievement unlocking and story collections against JSON documents written as
 * resources and statuses kept in StorageManager. A test writes its documents, calls Start(), and
 * then reaches the managers, so that the documents are in place when they load. Achievement tests
 * build their manager on demand through a fixture helper, while collection tests take the shared
 * instance. The stored strings serve as input and output: a test seeds them before a load, or
 * reads them afterwards to see what was kept.
 */
#include "foundation/storage_manager.h"
#include "progress/achievement_manager.h"
#include "progress/story_collection_manager.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class Achievements : public ProgressRun {
protected:
    // Gives the run one open chapter with a one-node story, so that achievement tests need to
    // write nothing but their own document.
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "]");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
    }

    // Takes the bare JSON array and wraps it in the object the loader expects. A test that needs a
    // document without that key has to write the resource itself.
    void WriteAchievements(std::string_view achievements) const {
        WriteResource("GameProduceFiles/Configs/achievements_config.json",
                      std::string(R"({"achievements": )") + std::string(achievements) + "}");
    }

    // Builds a new manager object on every call, so a test calls it once per run and again after
    // Restart(). Anything the manager should find when it loads must be stored before the call,
    // since the load happens within it.
    AchievementManager& Manager() {
        GameObject& object = GameObject::Create("AchievementManager");
        AchievementManager& manager = object.AddComponent<AchievementManager>();
        run->Seconds(1);  // The configuration manager has no copy: its queued load gives up, the built-in one serves.
        return manager;
    }
};

TEST_F(Achievements, ConditionsCompareStoredTextsAndNumbers) {
    Start();
    StorageManager::SetString("score", "12.5");
    StorageManager::SetString("name", "A");
    StorageManager::SetString("a=5", "x");
    StorageManager::SetInt("kills", 3);
    struct Case {
        const char* condition;
        bool holds;
    };
    // Numbers compare as numbers, so 12.5 >= 10 holds, and a right side that is no number makes
    // the comparison false. A missing key counts as 0 against a number and as empty text against a
    // text. A condition without an operator asks whether the key is there; a single "=" is no
    // operator, so "a=5" is looked up as a key.
    const Case cases[] = {
        {"score>=10", true}, {"score >= 13", false}, {"score>12", true}, {"score<=12.5", true}, {"score<1", false},
        {"absent>=0", true}, {"absent>0", false},    {"name>=1", false}, {"name==A", true},     {"name==a", false},
        {"name!=A", false},  {"absent!=A", true},    {"absent==", true}, {"name", true},        {"absent", false},
        {"a=5", true},       {"kills>=3", true},     {"kills==3", true}, {"score>=ten", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AchievementManager::EvaluateCondition(c.condition), c.holds) << c.condition;
}

TEST_F(Achievements, UnlockingByTitleOrConditionsIsStoredAndAnnouncedOnce) {
    WriteAchievements(R"([
        {"achievementId": "a1", "title": "初见", "points": 5, "coinReward": 10},
        {"achievementId": "a2", "title": "初见", "points": 7},
        {"achievementId": "a3", "title": "高分", "conditions": ["score>=10", "name==A"], "points": 1},
        {"achievementId": "a4", "title": "空条件", "conditions": []}])");
    Start();
    AchievementManager& manager = Manager();
    std::vector<std::string> unlocked;
    manager.OnAchievementUnlocked.Add(nullptr, [&unlocked](std::string id) { unlocked.push_back(id); });
    // a1 and a2 share this title, and the first in the document is taken. The second call must not
    // move on to a2, although a2 is still locked.
    manager.UnlockAchievementByName("初见");
    manager.UnlockAchievementByName("初见");
    manager.UnlockAchievementByName("没有");
    EXPECT_TRUE(Logged("未找到成就名称: 没有"));
    StorageManager::SetString("score", "10");
    // Only one of a3's two conditions holds yet, and all of them must. The empty list of a4 does
    // not count as fulfilled, so a4 stays locked throughout.
    manager.CheckAchievementConditions();
    EXPECT_THAT(unlocked, ElementsAre("a1"));
    StorageManager::SetString("name", "A");
    manager.CheckAchievementConditions();
    // A repeated check finds a3 already unlocked and must not announce it again.
    manager.CheckAchievementConditions();
    EXPECT_THAT(unlocked, ElementsAre("a1", "a3"));
    EXPECT_EQ(StorageManager::GetString("UnlockedAchievements"), R"(["a1","a3"])");
    // 5 points for a1 and 1 for a3; the 7 of the locked a2 stay out.
    EXPECT_EQ(manager.GetTotalPoints(), 6);

    manager.SaveAchievementRewardStatus("a1");
    EXPECT_TRUE(manager.GetAchievements()[0].hasClaimedReward);
    // The restart drops the manager's memory, so what the new one knows comes from storage.
    Restart();
    AchievementManager& again = Manager();
    EXPECT_TRUE(again.IsAchievementUnlocked("a3"));
    EXPECT_TRUE(again.GetAchievements()[0].hasClaimedReward);
    EXPECT_FALSE(again.GetAchievements()[1].hasClaimedReward);
}

TEST_F(Achievements, TheCompletionRateCountsOnlyAchievementsStillDefined) {
    WriteAchievements(R"([{"achievementId": "a1"}, {"achievementId": "a2"}, {"achievementId": "a3"},
        {"achievementId": "a4"}])");
    Start();
    // Five stored ids stand against four definitions: dividing them directly would give 1.25,
    // while counting defined ones gives 4 / 4 = 1.
    StorageManager::SetString("UnlockedAchievements", R"(["a1","a2","a3","a4","retired"])");
    AchievementManager& manager = Manager();
    EXPECT_EQ(manager.GetCompletionRate(), 1.0f);
    EXPECT_TRUE(manager.IsAchievementUnlocked("retired"));  // Kept in the stored set.
    manager.ResetAchievements();
    EXPECT_EQ(manager.GetCompletionRate(), 0);
    // The reset stores an empty array rather than removing the key.
    EXPECT_EQ(StorageManager::GetString("UnlockedAchievements"), "[]");
}

TEST_F(Achievements, ADocumentWithoutAchievementsLeavesTheStoredSets) {
    WriteResource("GameProduceFiles/Configs/achievements_config.json", R"({"other": 1})");
    Start();
    StorageManager::SetString("UnlockedAchievements", R"(["a1"])");
    AchievementManager& manager = Manager();
    EXPECT_TRUE(manager.GetAchievements().empty());
    EXPECT_TRUE(manager.IsAchievementUnlocked("a1"));
    // Without definitions the rate is 0, so the empty list must not be used as a divisor.
    EXPECT_EQ(manager.GetCompletionRate(), 0);
}

class Collections : public ProgressRun {};

TEST_F(Collections, TheFirstCollectionOpensAndChaptersComeInChapterListOrder) {
    WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2") + "," + Chapter("c3") + "]");
    WriteResource("GameProduceFiles/Configs/StoryCollectionList.json", R"({"collections": [
        {"collectionId": "k1", "isLocked": true, "chapterIds": ["c3", "gone", "c1"]},
        {"collectionId": "k2", "isLocked": true, "progress": 0.5, "chapterIds": ["c2"]}]})");
    Start();
    StoryCollectionManager& collections = *StoryCollectionManager::Instance();
    // The document locks both collections; loading opens the first one.
    EXPECT_FALSE(collections.GetCollection("k1")->isLocked);
    EXPECT_TRUE(collections.GetCollection("k2")->isLocked);
    std::vector<std::string> ids;
    for (const ChapterData* chapter : collections.GetChaptersInCollection("k1"))
        ids.push_back(chapter->chapterId);
    // The collection names c3 before c1, but the chapter list decides the order, and the unknown
    // "gone" is left out.
    EXPECT_THAT(ids, ElementsAre("c1", "c3"));
    EXPECT_TRUE(collections.GetChaptersInCollection("none").empty());
    // c3 comes later but is locked, so c1 is the last open one.
    EXPECT_EQ(chapters->GetLastUnlockedChapterInCollection("k1")->chapterId, "c1");

    std::vector<std::string> unlocked;
    collections.OnCollectionUnlocked.Add(nullptr, [&unlocked](std::string id) { unlocked.push_back(id); });
    collections.UnlockCollection("k1");
    // k1 is open already, so the call neither announces nor stores anything. The missing key also
    // shows that opening the first collection at load is not saved.
    EXPECT_FALSE(StorageManager::HasKey("StoryCollectionStatus"));
    collections.UnlockCollection("k2");
    EXPECT_THAT(unlocked, ElementsAre("k2"));
    EXPECT_TRUE(StorageManager::HasKey("StoryCollectionStatus"));

    StorageManager::SetString("StoryCollectionStatus",
                              R"({"collections": [{"collectionId": "k1", "isLocked": true}]})");
    // The stored status now names k1 alone. k2, unlocked a moment ago, goes back to locked with
    // progress 0 instead of keeping its state or the document's 0.5.
    collections.LoadCollectionStatus();
    EXPECT_TRUE(collections.GetCollection("k1")->isLocked);  // A stored lock of the first collection wins.
    EXPECT_TRUE(collections.GetCollection("k2")->isLocked);
    EXPECT_EQ(collections.GetCollection("k2")->progress, 0);
}

// The instance exists even without a document, and lookups through it or through the chapter
// manager answer with empty lists.
TEST_F(Collections, AMissingDocumentGivesNoCollections) {
    WriteChapterList("[" + Chapter("c1", false) + "]");
    Start();
    EXPECT_TRUE(StoryCollectionManager::Instance()->GetAllCollections().empty());
    EXPECT_TRUE(chapters->GetChaptersForCollection("k1").empty());
}

}  // namespace
}  // namespace Reelplot::Testing
