/*
 * Checks how TaskManager shows, claims and remembers the tasks of a node. Two numberings must be
 * kept apart: the display index counts the unclaimed tasks on show, up to maxDisplayCount, while
 * the task index is the place in the node's full list and forms the storage key, as in
 * chores_task_1. Tests activate a node, set variables to complete its tasks, and claim by display
 * index or by task pointer.
 */
#include "economy/task_manager.h"
#include "economy_run.h"
#include "foundation/storage_manager.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// A task done once `variable` reaches `atLeast`, paying `reward` + 1.
std::string TaskJson(std::string_view name, std::string_view variable, int atLeast, std::string_view reward) {
    // The parts are joined without escaping, so names must not contain quotes or backslashes.
    return std::string(R"({"taskName": ")") + std::string(name) + R"(", "conditions": [{"variableName": ")" +
           std::string(variable) + R"(", "operation": 4, "value": ")" + std::to_string(atLeast) +
           R"("}], "rewards": [{"variableName": ")" + std::string(reward) + R"(", "operation": 1, "value": "1"}]})";
}

class TaskManagerTest : public EconomyRun {
protected:
    void SetUp() override {
        // Defines each variable that the tasks' conditions and rewards refer to. Every task from A
        // to D has its own reward counter, so a payment to the wrong task shows up by name.
        StartWithVariables("[" + Counter("柴") + "," + Counter("水") + "," + Counter("A奖") + "," + Counter("B奖") +
                           "," + Counter("C奖") + "," + Counter("D奖") + "]");
        manager = TaskManager::Instance();
        run->Frames(1);  // It subscribes to the variables as it starts.
    }

    /// Tasks A to D, all done once 柴 reaches 1, each paying its own reward; then a task without conditions.
    std::shared_ptr<TaskNode> Node(std::string_view nodeId, int maxDisplayCount = 3) {
        // A, B and C wait for 柴 while D waits for 水, so D can be completed alone. The last task
        // has no conditions, and its reward of 9 would stand out in A奖 if it were ever paid.
        const std::string json = std::string(R"({"nodeId": ")") + std::string(nodeId) + R"(", "maxDisplayCount": )" +
                                 std::to_string(maxDisplayCount) + R"(, "tasks": [)" + TaskJson("A", "柴", 1, "A奖") +
                                 "," + TaskJson("B", "柴", 1, "B奖") + "," + TaskJson("C", "柴", 1, "C奖") + "," +
                                 TaskJson("D", "水", 1, "D奖") +
                                 R"(, {"taskName": "空", "rewards": [{"variableName": "A奖", "operation": 1,
                                 "value": "9"}]}]})";
        auto node = std::make_shared<TaskNode>(Engine::ParseRecord<TaskNode>(json, Engine::JsonReading::Strict).value);
        return node;
    }

    static std::vector<std::string> Names(const std::vector<Task*>& tasks) {
        std::vector<std::string> names;
        for (const Task* task : tasks)
            names.push_back(task->taskName);
        return names;
    }

    TaskManager* manager = nullptr;
};

TEST_F(TaskManagerTest, AClaimPaysTheShownTaskOnceAndIsRememberedUnderItsPlaceInTheNode) {
    // Set before the node is activated. With A left out, B is shown at display index 0 although
    // its task index is 1, so mixing up the two numberings makes this test fail.
    StorageManager::SetBool("chores_task_0", true);  // A was claimed in an earlier run.
    manager->ActivateTaskNode(Node("chores"));
    EXPECT_THAT(Names(manager->GetActiveTasks()), ElementsAre("B", "C", "D"));
    EXPECT_FALSE(manager->ClaimTaskReward(0)) << "not yet done";
    EXPECT_TRUE(Logged("【任务系统】任务 B 尚未完成，无法领取"));

    variables->SetVariable("柴", 1);
    ASSERT_TRUE(manager->ClaimTaskReward(0));
    EXPECT_EQ(Read("B奖"), "1");
    EXPECT_EQ(Read("A奖"), "0");
    // Claimed at display index 0, but stored under task index 1.
    EXPECT_TRUE(StorageManager::GetBool("chores_task_1"));
    // The claimed task leaves the list and the next unclaimed one moves up, which keeps three on
    // show.
    EXPECT_THAT(Names(manager->GetActiveTasks()), ElementsAre("C", "D", "空"));

    // With three tasks shown, the valid indexes are 0 to 2.
    EXPECT_FALSE(manager->ClaimTaskReward(3));
    EXPECT_TRUE(Logged("【任务系统】显示索引超出范围: 3, 显示任务数: 3"));
    EXPECT_FALSE(manager->ClaimTaskReward(2)) << "a task without conditions is never done";
    EXPECT_EQ(Read("A奖"), "0");

    // The restart drops what the run remembered, so only the stored flags can keep A and B off the
    // list. The fixture's `manager` belongs to the old run, hence the new Instance call.
    Restart();
    run->Seconds(0.5f);
    TaskManager* again = TaskManager::Instance();
    again->ActivateTaskNode(Node("chores"));
    EXPECT_THAT(Names(again->GetActiveTasks()), ElementsAre("C", "D", "空"));
    again->ActivateTaskNode(Node("other_node"));
    EXPECT_THAT(Names(again->GetActiveTasks()), ElementsAre("A", "B", "C")) << "claims are kept per node";
}

TEST_F(TaskManagerTest, ClaimsByTaskReachTheirOwnTaskWhateverHasBeenClaimedBefore) {
    manager->ActivateTaskNode(Node("chores"));
    variables->SetVariable("柴", 1);
    // The pointers are taken once and used across both claims, as a list on screen would do before
    // it is refreshed.
    const std::vector<Task*> shown = manager->GetActiveTasks();
    std::vector<int> claimedAt;
    manager->OnTaskClaimed.Add(nullptr, [&claimedAt](Task*, int displayIndex) { claimedAt.push_back(displayIndex); });

    // Both taps land before the list catches up: each pays its own task.
    ASSERT_TRUE(manager->ClaimTask(shown[0]));
    ASSERT_TRUE(manager->ClaimTask(shown[2]));
    EXPECT_FALSE(manager->ClaimTask(shown[0]));
    EXPECT_TRUE(Logged("【任务系统】任务 A 已经领取过"));
    EXPECT_EQ(Read("A奖"), "1");
    EXPECT_EQ(Read("B奖"), "0");
    EXPECT_EQ(Read("C奖"), "1");
    // C was shown at 2, but once A is claimed the list reads B, C, D, so C is claimed at position
    // 1.
    EXPECT_THAT(claimedAt, ElementsAre(0, 1)) << "the display positions at the time of each claim";
    EXPECT_TRUE(StorageManager::GetBool("chores_task_2"));
}

TEST_F(TaskManagerTest, StatusChangesNameTheTaskAndItsPlaceInTheFullList) {
    // Only A and B are on show, so the changes reported for D prove that hidden tasks are watched
    // too.
    manager->ActivateTaskNode(Node("chores", 2));
    std::vector<std::pair<std::string, int>> changes;
    manager->OnTaskStatusChanged.Add(
        nullptr, [&changes](Task* task, int taskIndex) { changes.emplace_back(task->taskName, taskIndex); });
    // Going to 2 completes D, 3 leaves it complete and reports nothing, and 0 undoes it: two
    // reports for three changes, both with task index 3.
    variables->SetVariable("水", 2);
    variables->SetVariable("水", 3);
    variables->SetVariable("水", 0);
    EXPECT_THAT(changes, ElementsAre(std::pair<std::string, int>("D", 3), std::pair<std::string, int>("D", 3)));
    EXPECT_EQ(manager->GetTaskProgress(), (std::pair<int, int>(0, 5)));
    variables->SetVariable("柴", 1);
    // One change of 柴 completes A, B and C together. D and the task without conditions remain
    // open, so 3 of 5 are done and the check below must be false.
    EXPECT_EQ(manager->GetTaskProgress(), (std::pair<int, int>(3, 5)));
    EXPECT_FALSE(manager->AreAllTasksClaimedOrCompleted());

    // A stored flag wins over what this run remembers; a key never stored leaves the run's memory.
    ASSERT_TRUE(manager->ClaimTaskReward(0));
    // The claim has just stored true here; writing false puts A back at the front of the list.
    StorageManager::SetBool("chores_task_0", false);
    EXPECT_THAT(Names(manager->GetActiveTasks()), ElementsAre("A", "B")) << "the stored false wins";
    StorageManager::DeleteKey("chores_task_0");
    EXPECT_THAT(Names(manager->GetActiveTasks()), ElementsAre("A", "B")) << "read back into this run's memory";
}

}  // namespace
}  // namespace Reelplot::Testing
