/*
 * Builds the rows of the task panel, passes their claim taps on and animates claimed rows away. A
 * tap runs from the row through `OnRowClaimClicked` to the listeners of `OnClaimButtonClicked`,
 * and `RemoveTaskItem` starts the fly-out, which ends in `RebindAfterRemoval`. A row flying out is
 * in both `taskItems` and `removingRows`, and the container's layout stays off until the second
 * list is empty. Rows are held by handle, since a rebuild can destroy them while a routine or a
 * tap is still in progress.
 */
#include "economy/task_list_view.h"

#include "economy/task_item_view.h"
#include "economy/task_manager.h"
#include "engine/media/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

void TaskListView::Awake() {
    if (toggleButton)
        toggleButton->onClick.Add(this, &TaskListView::ToggleVisibility);
}

void TaskListView::OnDestroy() {
    if (toggleButton)
        toggleButton->onClick.Remove(this, &TaskListView::ToggleVisibility);
}

void TaskListView::SetTasks(const std::vector<Task*>& tasks) {
    ClearRows();
    for (size_t i = 0; i < tasks.size(); ++i)
        CreateRow(tasks[i], static_cast<int>(i));
    Show();
}

void TaskListView::ClearRows() {
    for (const Handle<TaskItemView>& row : taskItems) {
        if (!row)
            continue;
        // A row lives on until its destruction takes effect, so it is cut off from this list
        // first.
        row->OnClaimClicked.RemoveAllOf(this);
        // Inactive at once, so that no row reads its task again this frame: the task may go with its node.
        row->Object().SetActive(false);
        Destroy(&row->Object());
    }
    taskItems.clear();
    // Removal routines need no stopping here: each one ends when it finds its row gone.
    removingRows.clear();
    FreezeLayout(false);
}

// While rows fly out the others stay where they are, so that a second tap lands on the row the player sees there.
// The container keeps its size meanwhile, for the layouts around it.
void TaskListView::FreezeLayout(bool frozen) {
    if (!taskContainer)
        return;
    LayoutGroup* layout = taskContainer->GetComponent<LayoutGroup>();
    if (!layout)
        return;
    // Added once, at the first freeze, and reused afterwards; it starts disabled so that it has no
    // say before its sizes are set.
    if (frozen && !frozenSize) {
        frozenSize = &taskContainer->AddComponent<LayoutElement>();
        frozenSize->SetEnabled(false);
    }
    // The size is taken only while the layout is still on. A second row removed during the first
    // one's flight keeps the size measured for the first.
    if (frozen && layout->IsEnabled()) {
        const RectTransform::Area area = taskContainer->Transform().Rect();
        frozenSize->SetMinWidth(area.width);
        frozenSize->SetMinHeight(area.height);
    }
    if (frozenSize)
        frozenSize->SetEnabled(frozen);
    layout->SetEnabled(!frozen);
}

void TaskListView::CreateRow(Task* task, int index) {
    if (!taskItemTemplate || !taskContainer) {
        LogManager::LogError("【任务UI】任务项预制体或容器未设置");
        return;
    }
    GameObject& object = Instantiate(taskItemTemplate, taskContainer.Get());
    TaskItemView* row = object.GetComponent<TaskItemView>();
    if (!row) {
        LogManager::LogError("【任务UI】任务项预制体缺少TaskItemView组件");
        // An instance without the component could never be found through `taskItems`, so it is
        // destroyed here.
        Destroy(&object);
        return;
    }
    row->SetTask(task, index);
    Handle<TaskItemView> rowHandle(row);
    // The handle is captured instead of the pointer, so a destroyed row reads as empty.
    // Registering under `this` is what lets `RemoveAllOf(this)` drop the lambda later.
    row->OnClaimClicked.Add(this, [this, rowHandle](Task* claimed) { OnRowClaimClicked(rowHandle, claimed); });
    taskItems.push_back(rowHandle);
}

// The sound plays before the claim is decided; a claim that is refused leaves its row as the task stands.
void TaskListView::OnRowClaimClicked(Handle<TaskItemView> row, Task* task) {
    PlayClaimSound();
    // Without a listener nobody can settle the claim, and the row would keep its button disabled.
    if (!OnClaimButtonClicked.HasListeners()) {
        LogManager::LogError(
            fmt::format("【任务UI】OnClaimButtonClicked事件没有被订阅！任务索引: {}", row ? row->RowIndex() : -1));
        if (row)
            row->EndClaim();
        return;
    }
    OnClaimButtonClicked.Raise(task);
    // The listeners may have started this row's removal, rebuilt the list or bound the row to
    // another task. Only a row that still shows the same task and is not flying out is released;
    // that is the refused claim.
    const bool removing = std::find(removingRows.begin(), removingRows.end(), row) != removingRows.end();
    if (row && !removing && row->CurrentTask() == task)
        row->EndClaim();
}

void TaskListView::PlayClaimSound() {
    if (!claimSuccessSound)
        return;
    // The assigned source is used first, then one already on this object; a new one is added only
    // when both are lacking, and is kept for the next claim.
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
        if (!audioSource) {
            AudioSource& added = Object().AddComponent<AudioSource>();
            added.SetPlayOnAwake(false);
            audioSource = &added;
        }
    }
    audioSource->PlayOneShot(claimSuccessSound, soundVolume);
}

// Compares addresses without reading the task. A row flying out still matches the task it showed.
TaskItemView* TaskListView::FindRow(const Task* task) const {
    for (const Handle<TaskItemView>& row : taskItems)
        if (row && row->CurrentTask() == task)
            return row.Get();
    return nullptr;
}

void TaskListView::UpdateTaskStatus(Task* task) {
    TaskItemView* row = FindRow(task);
    // `SetTask` would clear the row's claim and could enable its button again while the claim is
    // being decided.
    if (!row || row->IsClaiming())
        return;
    row->SetTask(task, row->RowIndex());
}

void TaskListView::RemoveTaskItem(const Task* task) {
    TaskItemView* row = FindRow(task);
    if (!row) {
        LogManager::LogWarning(fmt::format("【任务UI】任务索引超出范围: {}, taskItems.Count={}",
                                           task ? task->taskName : std::string(), taskItems.size()));
        return;
    }
    Handle<TaskItemView> rowHandle(row);
    // A repeated request must not start a second routine on the same row.
    if (std::find(removingRows.begin(), removingRows.end(), rowHandle) != removingRows.end())
        return;
    // From here on a tap on the departing row no longer reaches this list.
    row->OnClaimClicked.RemoveAllOf(this);
    removingRows.push_back(rowHandle);
    FreezeLayout(true);
    StartRoutine(RemoveAnimation(rowHandle));
}

namespace {

// Fades slowly and then faster: 0.9 at t = 0.25, 0.8 at 0.5, where both branches meet, and 0.2 at
// 1.
float RemovalAlphaFactor(float t) {
    const float k = t < 0.5f ? 0.4f * t : 0.2f + 1.2f * (t - 0.5f);
    return 1 - k;
}

// Gives 1.1 at t = 0.15; from 0.3 on it runs from 1 down to 0.5, passing 0.75 at 0.65.
float RemovalScaleFactor(float t) {
    if (t < 0.3f)
        return 1 + 0.2f * (t / 0.3f);
    return 1 - 0.5f * ((t - 0.3f) / 0.7f);
}

}  // namespace

// Out to the right, growing a little and then shrinking, fading to a fifth.
Routine TaskListView::RemoveAnimation(Handle<TaskItemView> row) {
    if (!row)
        co_return;
    CanvasGroup* group = row->GetComponent<CanvasGroup>();
    if (!group)
        group = &row->Object().AddComponent<CanvasGroup>();
    Handle<CanvasGroup> fade(group);
    // Each frame is computed from these starting values, so the factors do not compound from frame
    // to frame.
    const float startAlpha = group->Alpha();
    const Vector2 restScale = row->Transform().LocalScale();
    const Vector2 startPosition = row->Transform().AnchoredPosition();
    float elapsed = 0;
    while (elapsed < RemoveAnimationSeconds) {
        co_await NextFrame();
        if (!row)
            co_return;  // The rows were rebuilt meanwhile.
        elapsed += Time().deltaTime;
        // Capped at 1, so that a long last frame ends exactly on the final pose.
        const float t = std::min(elapsed / RemoveAnimationSeconds, 1.0f);
        if (fade)
            fade->SetAlpha(startAlpha * RemovalAlphaFactor(t));
        row->Transform().SetLocalScale(restScale * RemovalScaleFactor(t));
        // Fast at first, then slowing: halfway through the time, 1 - 0.5 * 0.5 = 0.75, so the row
        // is already 150 of its 200 units out.
        const float eased = 1 - (1 - t) * (1 - t);
        row->Transform().SetAnchoredPosition(startPosition + Vector2{200 * eased, 0});
    }
    RebindAfterRemoval(row.Get());
}

void TaskListView::RebindAfterRemoval(const TaskItemView* removed) {
    // Taken while the row is still alive; destroyed rows are swept out of both lists along with
    // this one.
    GameObject& removedObject = removed->Object();
    std::erase_if(taskItems, [removed](const Handle<TaskItemView>& row) { return !row || row.Get() == removed; });
    std::erase_if(removingRows, [removed](const Handle<TaskItemView>& row) { return !row || row.Get() == removed; });
    removedObject.SetActive(false);  // Out of the layout at once; destroyed at the end of the frame.
    Destroy(&removedObject);
    if (removingRows.empty())
        FreezeLayout(false);
    TaskManager* manager = TaskManager::Instance();
    if (!manager)
        return;
    const std::vector<Task*> active = manager->GetActiveTasks();
    // Rows still flying out show tasks already claimed: only the others are matched to the tasks to show.
    std::vector<TaskItemView*> staying;
    for (const Handle<TaskItemView>& row : taskItems)
        if (std::find(removingRows.begin(), removingRows.end(), row) == removingRows.end())
            staying.push_back(row.Get());
    // With four tasks and three shown, a claim leaves two staying rows for three tasks to show, so
    // the list is rebuilt, which also ends other flights. With three tasks in all, two rows meet
    // two tasks and are rebound in place.
    if (active.size() != staying.size()) {
        SetTasks(active);
        return;
    }
    for (size_t i = 0; i < active.size(); ++i)
        staying[i]->SetTask(active[i], static_cast<int>(i));
}

void TaskListView::Show() {
    if (!taskPanel)
        return;
    taskPanel->SetActive(true);
    isVisible = true;
}

void TaskListView::Hide() {
    if (!taskPanel)
        return;
    taskPanel->SetActive(false);
    isVisible = false;
}

void TaskListView::ToggleVisibility() {
    // Goes by the flag that `Show` and `Hide` set, whereas `IsShowing` asks the panel itself.
    if (isVisible)
        Hide();
    else
        Show();
}

bool TaskListView::IsShowing() const {
    return taskPanel && taskPanel->ActiveSelf();
}

}  // namespace Reelplot
