#include "player/handlers/task_handler.h"

#include <utility>

namespace Reelplot {

void TaskHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                             Handle<StoryPlayer> playerRef, Handle<TaskListView> taskListViewRef) {
    taskListView = std::move(taskListViewRef);
    storyPlayer = std::move(playerRef);
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
}

}  // namespace Reelplot
