#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/task_node.h"

namespace Reelplot {

class StoryPlayer;
class TaskListView;

/// Shows a task node's tasks in the in-play task list and relays claims and status changes between that list and
/// the task manager.
class TaskHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    /// Stores the list view and the player before the base initialisation subscribes.
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef, Handle<StoryPlayer> playerRef,
                    Handle<TaskListView> taskListViewRef);

    /// Whatever becomes of the list, the story goes on processing nodes afterwards.
    void ShowTaskNode(NodeRef<TaskNode> node);
    void ClearTaskUI();

    Handle<StoryPlayer> storyPlayer;
    Handle<TaskListView> taskListView;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
