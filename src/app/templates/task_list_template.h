#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

namespace Engine {
class RectTransform;
}

class TaskListView;

/// One task: its name, progress and reward on the left, the claim button on the right.
ObjectTemplate TaskItemTemplate();

/// The in-play task panel at the left edge, under the resident variables: a heading over the rows of the task node on
/// screen, kept clear of the choices below and of `overhead` above. Hidden until a task node shows its tasks.
TaskListView& BuildTaskList(GameObject& parent, Engine::RectTransform* choices, Engine::RectTransform* overhead);

}  // namespace Reelplot
