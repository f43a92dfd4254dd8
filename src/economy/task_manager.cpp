/*
 * Keeps the tasks of the current node in step with the story variables and settles their claims. A
 * variable change or a new node leads through `CheckAllTasksStatus` to `CheckTaskStatus`, which
 * raises `OnTaskStatusChanged` for a task whose completed state flipped. Both claim methods look
 * the task up among the displayed ones and meet in `ClaimAt`, which pays and stores in one group
 * and then raises `OnTaskClaimed`. Two kinds of index are in use: the place in the node's full
 * list, which makes the storage key, and the place among the displayed tasks.
 */
#include "economy/task_manager.h"

#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/held_in_play.h"
#include "story/variable_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

TaskManager* TaskManager::Instance() {
    return SingleInstance<TaskManager>::FindOrCreate("TaskManager");
}

void TaskManager::Awake() {
    // A second instance removes its own object and leaves the registered one in place.
    if (!SingleInstance<TaskManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void TaskManager::Start() {
    VariableManager* variables = VariableManager::Instance();
    if (!variables) {
        LogManager::LogWarning("【任务系统】VariableManager未找到，无法订阅变量变化事件");
        return;
    }
    variables->OnVariableChanged.Add(this, &TaskManager::OnVariableChanged);
    subscribed = true;
}

void TaskManager::OnDestroy() {
    // The flag is set only once `Start` has subscribed, so a duplicate destroyed early has nothing
    // to remove.
    if (subscribed)
        if (VariableManager* variables = VariableManager::Instance())
            variables->OnVariableChanged.Remove(this, &TaskManager::OnVariableChanged);
    SingleInstance<TaskManager>::Unregister(*this);
}

// The arguments are ignored: any variable may matter to any task's conditions, so the whole node
// is checked again.
void TaskManager::OnVariableChanged(std::string /*name*/, VariableValue /*oldValue*/, VariableValue /*newValue*/,
                                    std::optional<VariableEffectOperation> /*operation*/,
                                    std::optional<bool> /*shop*/) {
    if (currentTaskNode && !currentTaskNode->tasks.empty())
        CheckAllTasksStatus();
}

void TaskManager::ActivateTaskNode(std::shared_ptr<TaskNode> taskNode) {
    if (!taskNode) {
        LogManager::LogWarning("【任务系统】尝试激活空的任务节点");
        return;
    }
    // The former node is released here, so task pointers into it stay good only while somebody
    // else holds it.
    currentTaskNode = std::move(taskNode);
    CheckAllTasksStatus();
}

void TaskManager::DeactivateTaskNode() {
    currentTaskNode = nullptr;
}

std::string TaskManager::GetTaskKey(int taskIndex) const {
    if (!currentTaskNode)
        return fmt::format("task_{}", taskIndex);
    // Node "n3" and index 1 give "n3_task_1". As the place is part of the key, reordering a node's
    // tasks would attach stored claims to other tasks.
    return fmt::format("{}_task_{}", currentTaskNode->nodeId, taskIndex);
}

int TaskManager::TaskIndexOf(const Task* task) const {
    if (!currentTaskNode || !task)
        return -1;
    const std::vector<Task>& tasks = currentTaskNode->tasks;
    // Only addresses are compared and the task itself is not read, so even a pointer to a task
    // that is gone may be passed.
    for (size_t i = 0; i < tasks.size(); ++i)
        if (&tasks[i] == task)
            return static_cast<int>(i);
    return -1;
}

// The stored flag wins; a key never stored falls back to what this run remembers.
bool TaskManager::RefreshClaimed(int taskIndex) {
    const std::string key = GetTaskKey(taskIndex);
    bool claimed = false;
    if (StorageManager::HasKey(key)) {
        claimed = StorageManager::GetBool(key);
        taskClaimedStatus[key] = claimed;
    } else if (const auto found = taskClaimedStatus.find(key); found != taskClaimedStatus.end()) {
        // During a first claim the key is in the map but not yet in storage, and this branch lets
        // status checks see the task as claimed.
        claimed = found->second;
    }
    return claimed;
}

void TaskManager::CheckAllTasksStatus() {
    if (!currentTaskNode)
        return;
    const int count = static_cast<int>(currentTaskNode->tasks.size());
    // A listener may clear or swap the node during the loop. The condition catches a cleared one,
    // and `CheckTaskStatus` tests the index against a shorter one.
    for (int i = 0; i < count && currentTaskNode; ++i)
        CheckTaskStatus(i);
}

void TaskManager::CheckTaskStatus(int taskIndex) {
    if (!currentTaskNode || taskIndex < 0 || taskIndex >= static_cast<int>(currentTaskNode->tasks.size()))
        return;
    // Listeners may change the node; it is held until the notice is out.
    const std::shared_ptr<TaskNode> node = currentTaskNode;
    Task& task = node->tasks[static_cast<size_t>(taskIndex)];
    const bool wasCompleted = task.isCompleted;
    const bool nowCompleted = task.CheckConditions(VariableManager::Instance());
    // Both flags are up to date before listeners run. A change in the claimed flag alone raises
    // nothing.
    task.isClaimed = RefreshClaimed(taskIndex);
    task.isCompleted = nowCompleted;
    if (nowCompleted != wasCompleted)
        OnTaskStatusChanged.Raise(&task, taskIndex);
}

std::vector<Task*> TaskManager::GetActiveTasks() {
    std::vector<Task*> active;
    if (!currentTaskNode)
        return active;
    std::vector<Task>& tasks = currentTaskNode->tasks;
    // The claimed flags of the whole list are refreshed before any task is picked, since the
    // stored state decides what is displayed.
    for (size_t i = 0; i < tasks.size(); ++i)
        tasks[i].isClaimed = RefreshClaimed(static_cast<int>(i));
    // With the first of four tasks claimed and a limit of 2, the second and third are returned. A
    // limit of 0 or less gives an empty list.
    const int limit = currentTaskNode->maxDisplayCount;
    for (Task& task : tasks) {
        if (static_cast<int>(active.size()) >= limit)
            break;
        if (!task.isClaimed)
            active.push_back(&task);
    }
    return active;
}

bool TaskManager::ClaimTaskReward(int displayIndex) {
    if (!currentTaskNode || currentTaskNode->tasks.empty()) {
        LogManager::LogWarning("【任务系统】没有激活的任务节点");
        return false;
    }
    const std::vector<Task*> active = GetActiveTasks();
    if (displayIndex < 0 || displayIndex >= static_cast<int>(active.size())) {
        LogManager::LogWarning(
            fmt::format("【任务系统】显示索引超出范围: {}, 显示任务数: {}", displayIndex, active.size()));
        return false;
    }
    return ClaimAt(displayIndex, active[static_cast<size_t>(displayIndex)]);
}

bool TaskManager::ClaimTask(const Task* task) {
    if (!currentTaskNode || currentTaskNode->tasks.empty()) {
        LogManager::LogWarning("【任务系统】没有激活的任务节点");
        return false;
    }
    const std::vector<Task*> active = GetActiveTasks();
    // The search is by address, so the claim reaches the same task even if its display position
    // has shifted since the tap.
    const auto shown = std::find(active.begin(), active.end(), task);
    if (shown != active.end())
        return ClaimAt(static_cast<int>(shown - active.begin()), *shown);
    // A task of another node is never read: it may be gone with its story.
    if (TaskIndexOf(task) < 0) {
        LogManager::LogError("【任务系统】无法找到任务在原始列表中的位置");
        return false;
    }
    LogManager::LogWarning("【任务系统】任务 " + task->taskName +
                           (task->isClaimed ? " 已经领取过" : " 不在显示列表中"));
    return false;
}

bool TaskManager::ClaimAt(int displayIndex, Task* task) {
    if (task->isClaimed) {
        LogManager::LogWarning("【任务系统】任务 " + task->taskName + " 已经领取过");
        return false;
    }
    if (!task->isCompleted) {
        LogManager::LogWarning("【任务系统】任务 " + task->taskName + " 尚未完成，无法领取");
        return false;
    }
    // The display position will not do for the key: once the first task is claimed, display
    // position 0 is list index 1.
    const int taskIndex = TaskIndexOf(task);
    if (taskIndex < 0) {
        LogManager::LogError("【任务系统】无法找到任务在原始列表中的位置: " + task->taskName);
        return false;
    }
    // Marked before the rewards are paid, so that the status checks their variable changes run already see it
    // claimed; the node is held, as those changes reach listeners that may replace it.
    const std::string key = GetTaskKey(taskIndex);
    // Nothing below reads this variable, yet it must stay: it keeps `task` alive through the
    // rewards and the final event if the current node is replaced.
    const std::shared_ptr<TaskNode> node = currentTaskNode;
    // The rewards and the claim are stored as one: a kill or a full disk between them must neither lose a reward
    // the player was shown nor leave the task to be claimed and paid again.
    const HeldInPlay held = HeldInPlay::Now();
    StorageManager::BeginGroup();
    taskClaimedStatus[key] = true;
    task->ClaimRewards(VariableManager::Instance());
    StorageManager::SetBool(key, true);
    // On failure the remembered claim, the task's flag and the values in play all go back, and no
    // claim event is raised.
    if (!StorageManager::EndGroup()) {
        LogManager::LogError("【任务系统】任务 " + task->taskName + " 的领取未能保存，已撤销");
        // The task can be claimed again once the disk has room.
        taskClaimedStatus[key] = false;
        task->isClaimed = false;
        held.PutBack();
        ToastManager::Show("存储空间不足，领取未完成");
        return false;
    }
    StorageManager::Save();
    // Raised only after the claim is stored, so a listener that asks for the active tasks gets a
    // list without this one. The position passed on is the one from before the claim.
    OnTaskClaimed.Raise(task, displayIndex);
    return true;
}

std::pair<int, int> TaskManager::GetTaskProgress() const {
    if (!currentTaskNode)
        return {0, 0};
    const std::vector<Task>& tasks = currentTaskNode->tasks;
    // A claimed task counts too, as long as it is still marked completed.
    const auto completed = std::count_if(tasks.begin(), tasks.end(), [](const Task& task) { return task.isCompleted; });
    return {static_cast<int>(completed), static_cast<int>(tasks.size())};
}

bool TaskManager::AreAllTasksClaimedOrCompleted() const {
    if (!currentTaskNode)
        return true;
    // Unfinished tasks do not count against it: one unfinished and one claimed give true, while a
    // single completed, unclaimed task gives false.
    return std::none_of(currentTaskNode->tasks.begin(), currentTaskNode->tasks.end(),
                        [](const Task& task) { return task.isCompleted && !task.isClaimed; });
}

}  // namespace Reelplot
