#include "player/handlers/task_handler.h"

#include "foundation/log_manager.h"
#include "player/story_player.h"

#include <utility>

namespace Reelplot {

void TaskHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                             Handle<StoryPlayer> playerRef, Handle<TaskListView> taskListViewRef) {
    taskListView = std::move(taskListViewRef);
    storyPlayer = std::move(playerRef);
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
}

// The task list and the task manager come with the task system, which this game does not have yet: a task node is
// reported as undisplayable and the story goes on; clearing the list, and relaying claims and status changes between
// the two, have nothing to act on.

void TaskHandler::ShowTaskNode(NodeRef<TaskNode> node) {
    if (!node) {
        LogManager::LogError("【TaskHandler】任务节点为空", LogTag::StoryPlayer);
        return;
    }
    if (!taskListView)
        LogManager::LogError("【TaskHandler】TaskListView未设置，无法显示任务节点: " + node->nodeId,
                             LogTag::StoryPlayer);
    LogManager::LogError("【TaskHandler】TaskManager实例不存在，无法激活任务节点: " + node->nodeId,
                         LogTag::StoryPlayer);
    if (storyPlayer)
        storyPlayer->ResetProcessingNodeState();
}

void TaskHandler::ClearTaskUI() {}

}  // namespace Reelplot
