#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class TaskListView;

/// One task: its name, progress and reward on the left, the claim button on the right.
ObjectTemplate TaskItemTemplate();

/// The in-play task panel at the left edge, in the middle: a heading over the rows of the task node on screen.
/// Hidden until a task node shows its tasks.
TaskListView& BuildTaskList(GameObject& parent);

}  // namespace Reelplot
