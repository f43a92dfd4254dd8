#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <vector>

namespace Reelplot {

namespace Engine {
class AudioSource;
class Button;
class LayoutElement;
}  // namespace Engine

struct Task;
class TaskItemView;

/// The in-play task panel: one row per displayed task. A claimed task's row flies out to the right and fades; the
/// rows are then matched to the tasks still to be shown. Rows are found by the task they show, so that claims in
/// quick succession each reach their own task and row.
class TaskListView : public Component {
public:
    ObjectTemplate taskItemTemplate;
    Handle<GameObject> taskContainer;
    Handle<GameObject> taskPanel;
    Handle<Button> toggleButton;
    AudioClipRef claimSuccessSound;
    Handle<AudioSource> audioSource;
    float soundVolume = 1;
    std::vector<Handle<TaskItemView>> taskItems;
    bool isVisible = true;

    /// A row's claim button was tapped, with that row's task.
    Event<Task*> OnClaimButtonClicked;

    static constexpr float RemoveAnimationSeconds = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    /// Replaces every row with one per task, then shows the panel.
    void SetTasks(const std::vector<Task*>& tasks);
    /// Redraws the row showing that task; a task without a row is left alone.
    void UpdateTaskStatus(Task* task);
    /// Animates out the row showing that task, then matches the rows to the tasks still to be shown.
    void RemoveTaskItem(const Task* task);
    void Show();
    void Hide();
    void ToggleVisibility();
    bool IsShowing() const;

    /// The row showing that task, or null.
    TaskItemView* FindRow(const Task* task) const;

private:
    void ClearRows();
    void FreezeLayout(bool frozen);
    void CreateRow(Task* task, int index);
    void OnRowClaimClicked(Handle<TaskItemView> row, Task* task);
    void PlayClaimSound();
    Routine RemoveAnimation(Handle<TaskItemView> row);
    void RebindAfterRemoval(const TaskItemView* removed);

    std::vector<Handle<TaskItemView>> removingRows;
    Handle<LayoutElement> frozenSize;
};

}  // namespace Reelplot
