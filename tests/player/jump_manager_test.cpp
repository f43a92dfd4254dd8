/*
 * Tests how jump ids resolve to video nodes within a chapter, how absent jump points are reported
 * and how a document name is taken from a path. The fixture loads the same small chapter for each
 * test and hands it to the shared jump manager, replacing whatever document an earlier test left
 * there.
 */
#include "player/jump_manager.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

// Two video nodes share the point "hall", one jump point has no id, and two jump nodes name missing points.
constexpr std::string_view Chapter = R"({
  "startNodeId": "v1",
  "videoNodes": [
    {"nodeId": "v1", "nextNodeIds": ["j-hall"]},
    {"nodeId": "hallOld", "isJumpPoint": true, "jumpPointId": "hall", "jumpPointDescription": "旧大厅"},
    {"nodeId": "hallNew", "isJumpPoint": true, "jumpPointId": "hall", "jumpPointDescription": "新大厅"},
    {"nodeId": "blank", "isJumpPoint": true, "jumpPointId": ""}
  ],
  "jumpNodes": [
    {"nodeId": "j-hall", "jumpPointId": "hall"},
    {"nodeId": "j-gone", "jumpPointId": "gone"},
    {"nodeId": "j-other", "jumpPointId": "far", "targetChapterId": "ch2"},
    {"nodeId": "j-lost", "jumpPointId": "lost"}
  ]
})";

class JumpManagerTest : public VariableFixture {
protected:
    JumpManagerTest() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        manager = JumpManager::Instance();
        manager->SetStoryData(story);
    }

    std::shared_ptr<StoryData> story;
    JumpManager* manager = nullptr;
};

TEST_F(JumpManagerTest, ResolvesBothFormsToTheLastPointOfThatId) {
    ASSERT_TRUE(story);
    // An id that cannot be resolved comes back unchanged, with no error value. For "hall" the
    // later node wins, so both forms give "hallNew".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"j-hall", "hallNew"},
        {JumpNode::CreateJumpNodeId("hall"), "hallNew"},
        {"v1", "v1"},          // no jump at all
        {"j-gone", "j-gone"},  // its point is missing
        {JumpNode::CreateJumpNodeId("gone"), JumpNode::CreateJumpNodeId("gone")},
        {JumpNode::CreateJumpNodeId(""), JumpNode::CreateJumpNodeId("")},  // an empty point is never a target
        {"j-other", "j-other"},  // another chapter's point is not looked for here
    };
    for (const auto& [jump, target] : cases)
        EXPECT_EQ(manager->ProcessJump(jump), target) << jump;
    EXPECT_TRUE(Logged("JumpManager: 未找到跳转点ID为 gone 的视频节点"));
    // The description comes from the first point of that id, although a jump lands on the last
    // one.
    EXPECT_EQ(manager->GetJumpPointDescription("hall"), "旧大厅");
    // A shared id is listed once per node, and the point with the empty id is left out.
    EXPECT_EQ(manager->GetAllJumpPointIds(), (std::vector<std::string>{"hall", "hall"}));
}

TEST_F(JumpManagerTest, ValidationReportsEveryMissingPointOfThisChapter) {
    EXPECT_FALSE(manager->ValidateJumpPoints());
    EXPECT_TRUE(Logged("JumpManager: 跳转节点 j-gone 引用的跳转点 gone 不存在"));
    EXPECT_TRUE(Logged("JumpManager: 跳转节点 j-lost 引用的跳转点 lost 不存在"));
    // Its point belongs to chapter "ch2", so validation passes over it.
    EXPECT_FALSE(Logged("j-other"));

    // A chapter without jump nodes is valid, while having no document at all is not. Without a
    // document a jump id is also returned as it came.
    manager->SetStoryData(JsonLoader::Instance()->LoadStoryDataSync(R"({"videoNodes": [{"nodeId": "a"}]})", false));
    EXPECT_TRUE(manager->ValidateJumpPoints());
    manager->SetStoryData(nullptr);
    EXPECT_FALSE(manager->ValidateJumpPoints());
    EXPECT_EQ(manager->ProcessJump("j-hall"), "j-hall");
}

TEST_F(JumpManagerTest, PathsGiveTheirDocumentName) {
    EXPECT_EQ(JumpManager::ExtractConfigFileNameFromPath("GameProduceFiles/Configs/ChaptersData/Chapter1.json"),
              "Chapter1");
    // An empty path gives no value, which differs from an empty name.
    EXPECT_EQ(JumpManager::ExtractConfigFileNameFromPath(""), std::nullopt);
    EXPECT_FALSE(manager->IsJumpedToNode(""));
}

}  // namespace
}  // namespace Reelplot::Testing
