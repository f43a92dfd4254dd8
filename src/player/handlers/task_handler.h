#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/task_node.h"

namespace Reelplot {

class StoryPlayer;
class TaskListView;
class TaskManager;

/// Shows a task node's tasks in the in-play task list and relays claims and status changes between that list and
/// the task manager. Both sides speak of a task by the task itself, so that a row always claims, shows and loses
/// its own task.
class TaskHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    /// Stores the list view and the player before the base initialisation subscribes.
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef, Handle<StoryPlayer> playerRef,
                    Handle<TaskListView> taskListViewRef);

    /// Whatever becomes of the list, the story goes on processing nodes afterwards.
    void ShowTaskNode(NodeRef<TaskNode> node);
    /// Empties and hides the list, with an empty node current in the task manager.
    void ClearTaskUI();

    Handle<StoryPlayer> storyPlayer;
    Handle<TaskListView> taskListView;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnTaskClaimButtonClicked(Task* task);
    void OnTaskStatusChanged(Task* task, int taskIndex);
    void OnTaskClaimed(Task* task, int displayIndex);

    Handle<TaskListView> subscribedList;
    Handle<TaskManager> subscribedManager;
};

}  // namespace Reelplot
