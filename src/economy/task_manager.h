#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/task_node.h"
#include "story/variable_effect.h"
#include "story/variable_value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Reelplot {

/// The tasks of the task node on screen: keeps each task's completed state in step with the story variables, pays a
/// completed task's rewards once when it is claimed, and remembers claimed tasks across runs under a key made of the
/// node id and the task's place in the node's list.
///
/// One persistent instance, made on first use of `Instance` when the scene holds none.
class TaskManager : public Component {
public:
    /// A task whose completed state changed, with its position in the node's full task list.
    Event<Task*, int> OnTaskStatusChanged;
    /// A claimed task, with its position among the displayed tasks at the time of the claim.
    Event<Task*, int> OnTaskClaimed;

    static TaskManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Makes the node current and re-evaluates its tasks; an empty node only warns.
    void ActivateTaskNode(std::shared_ptr<TaskNode> taskNode);
    void DeactivateTaskNode();
    const std::shared_ptr<TaskNode>& CurrentTaskNode() const { return currentTaskNode; }

    /// The unclaimed tasks of the current node in list order, at most its `maxDisplayCount`; they point into the
    /// node, so they stay valid while it is current.
    std::vector<Task*> GetActiveTasks();
    /// Pays the task shown at that display position; false, changing nothing, when it cannot be claimed.
    bool ClaimTaskReward(int displayIndex);
    /// Pays that very task of the current node, wherever it is shown now.
    bool ClaimTask(const Task* task);

    void CheckAllTasksStatus();
    void CheckTaskStatus(int taskIndex);

    /// (completed tasks, tasks) of the current node; (0, 0) without one.
    std::pair<int, int> GetTaskProgress() const;
    /// False when some task of the current node is completed but not claimed.
    bool AreAllTasksClaimedOrCompleted() const;

    /// The position of the task in the current node's full list, or -1.
    int TaskIndexOf(const Task* task) const;
    /// nodeId + "_task_" + index, or "task_" + index without a current node.
    std::string GetTaskKey(int taskIndex) const;

private:
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> shop);
    bool RefreshClaimed(int taskIndex);
    bool ClaimAt(int displayIndex, Task* task);

    std::shared_ptr<TaskNode> currentTaskNode;
    std::map<std::string, bool> taskClaimedStatus;
    bool subscribed = false;
};

}  // namespace Reelplot
