/*
 * Keeps the in-play task list and the task manager in step. A shown node is first made active in
 * the manager, and the list is then filled from the manager's active tasks. Claims travel from the
 * list's button to the manager, while the manager's events come back to refresh or remove a row.
 */
#include "player/handlers/task_handler.h"

#include "economy/task_list_view.h"
#include "economy/task_manager.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"

#include <fmt/format.h>

#include <utility>

namespace Reelplot {

void TaskHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                             Handle<StoryPlayer> playerRef, Handle<TaskListView> taskListViewRef) {
    taskListView = std::move(taskListViewRef);
    storyPlayer = std::move(playerRef);
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
}

void TaskHandler::SubscribeEvents() {
    if (taskListView) {
        taskListView->OnClaimButtonClicked.Add(this, &TaskHandler::OnTaskClaimButtonClicked);
        // The handle is remembered apart from the public taskListView, so that unsubscribing
        // reaches this very list even if that field has been reassigned since.
        subscribedList = taskListView;
    }
    if (TaskManager* manager = TaskManager::Instance()) {
        manager->OnTaskStatusChanged.Add(this, &TaskHandler::OnTaskStatusChanged);
        manager->OnTaskClaimed.Add(this, &TaskHandler::OnTaskClaimed);
        subscribedManager = manager;
    }
}

void TaskHandler::UnsubscribeEvents() {
    if (subscribedList)
        subscribedList->OnClaimButtonClicked.Remove(this, &TaskHandler::OnTaskClaimButtonClicked);
    if (subscribedManager) {
        subscribedManager->OnTaskStatusChanged.Remove(this, &TaskHandler::OnTaskStatusChanged);
        subscribedManager->OnTaskClaimed.Remove(this, &TaskHandler::OnTaskClaimed);
    }
    // With both handles cleared, a second unsubscribe does nothing.
    subscribedList = nullptr;
    subscribedManager = nullptr;
}

void TaskHandler::ShowTaskNode(NodeRef<TaskNode> node) {
    if (!node) {
        LogManager::LogError("【TaskHandler】任务节点为空", LogTag::StoryPlayer);
        return;
    }
    TaskManager* manager = TaskManager::Instance();
    if (taskListView && manager) {
        // Activation has to come before GetActiveTasks, or the list would be filled from the node
        // that was active before.
        manager->ActivateTaskNode(node);
        taskListView->SetTasks(manager->GetActiveTasks());
    } else {
        if (!taskListView)
            LogManager::LogError("【TaskHandler】TaskListView未设置，无法显示任务节点: " + node->nodeId,
                                 LogTag::StoryPlayer);
        if (!manager)
            LogManager::LogError("【TaskHandler】TaskManager实例不存在，无法激活任务节点: " + node->nodeId,
                                 LogTag::StoryPlayer);
    }
    if (storyPlayer)
        storyPlayer->ResetProcessingNodeState();
}

void TaskHandler::ClearTaskUI() {
    if (TaskManager* manager = TaskManager::Instance()) {
        auto empty = std::make_shared<TaskNode>();
        // This blank node takes the place of the last one in the manager; emptying the view alone
        // would not touch what the manager holds as active.
        empty->maxDisplayCount = 0;
        manager->ActivateTaskNode(std::move(empty));
    }
    if (taskListView) {
        taskListView->SetTasks({});
        taskListView->Hide();
    }
}

void TaskHandler::OnTaskClaimButtonClicked(Task* task) {
    TaskManager* manager = TaskManager::Instance();
    // The index serves only the failure message below, where -1 also stands for a missing manager.
    const int taskIndex = manager ? manager->TaskIndexOf(task) : -1;
    // Success leaves the row alone here: OnTaskClaimed removes it when the manager announces the
    // claim.
    if (manager && manager->ClaimTask(task)) {
        if (view)
            view->ShowToast("任务奖励已领取！");
        else
            LogManager::LogWarning("【TaskHandler】StoryPlayerView未设置，无法显示领取提示", LogTag::StoryPlayer);
        return;
    }
    LogManager::LogError(
        fmt::format("【TaskHandler】领取任务奖励失败，任务索引: {}，请检查TaskManager日志了解详情", taskIndex),
        LogTag::StoryPlayer);
}

void TaskHandler::OnTaskStatusChanged(Task* task, int /*taskIndex*/) {
    if (taskListView)
        taskListView->UpdateTaskStatus(task);
}

void TaskHandler::OnTaskClaimed(Task* task, int /*displayIndex*/) {
    if (taskListView)
        taskListView->RemoveTaskItem(task);
}

}  // namespace Reelplot
