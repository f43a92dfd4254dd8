/*
 * Builds the task list under the view's object, giving the builder the choices container and the
 * speed bar, and stores the result in the player.
 */
#include "app/scenes/task_list_placement.h"

#include "app/templates/task_list_template.h"
#include "economy/task_list_view.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

void PlaceTaskList(StoryPlayerView& view, StoryPlayer& player, Engine::RectTransform& speedSelector) {
    player.taskListView = BuildTaskList(view.Object(), view.choicesContainer.Get(), &speedSelector);
}

}  // namespace Reelplot
