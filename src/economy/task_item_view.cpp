/*
 * Draws one task row and turns a tap on its button into `OnClaimClicked`. `SetTask` binds the row
 * and `UpdateUI` redraws it in full, while `Update` polls the task and touches only the progress
 * text until the completed state changes. The `claiming` flag stops that polling from the tap
 * until `EndClaim` or another `SetTask`. The row keeps a plain pointer, so the task must outlive
 * the binding.
 */
#include "economy/task_item_view.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "story/task_node.h"
#include "story/variable_manager.h"

namespace Reelplot {

void TaskItemView::Awake() {
    if (claimButton)
        claimButton->onClick.Add(this, &TaskItemView::OnClaimButtonClicked);
}

void TaskItemView::OnDestroy() {
    if (claimButton)
        claimButton->onClick.Remove(this, &TaskItemView::OnClaimButtonClicked);
}

void TaskItemView::SetTask(Task* task, int index) {
    currentTask = task;
    taskIndex = index;
    claiming = false;
    // The null is kept, so the other methods return early; the texts drawn before stay on the row.
    if (!task) {
        LogManager::LogWarning("【任务UI】设置空任务");
        return;
    }
    UpdateUI();
}

void TaskItemView::UpdateUI() {
    if (!currentTask)
        return;
    const Task& task = *currentTask;
    if (taskNameText)
        taskNameText->SetText(task.taskName);
    else
        LogManager::LogWarning("【任务UI】taskNameText未设置");
    // Remembered for `Update`, which rewrites the text only when it differs.
    lastProgressText = task.GetProgressText(VariableManager::Instance());
    if (progressText)
        progressText->SetText(lastProgressText);
    if (rewardText)
        rewardText->SetText("奖励: " + task.GetRewardText());

    const bool claimable = task.isCompleted && !task.isClaimed;
    if (claimButton) {
        claimButton->SetInteractable(claimable);
        if (claimButtonText)
            claimButtonText->SetText(task.isClaimed ? "已领取" : task.isCompleted ? "领取" : "未完成");
    } else {
        LogManager::LogWarning("【任务UI】claimButton组件未设置，请在预制体中设置");
    }
    if (completedMark)
        completedMark->SetActive(claimable);
    else
        LogManager::LogWarning("【任务UI】completedMark组件未设置，请在预制体中设置");
    // Claimed is tested first, as a claimed task may still be marked completed.
    if (backgroundImage)
        backgroundImage->SetColor(task.isClaimed ? claimedColor : task.isCompleted ? completedColor : normalColor);
}

void TaskItemView::OnClaimButtonClicked() {
    if (!currentTask)
        return;
    // Set before the event goes out, as a listener may redraw the row or end the claim before
    // `Raise` returns.
    claiming = true;
    if (claimButton)
        claimButton->SetInteractable(false);
    OnClaimClicked.Raise(currentTask);
}

void TaskItemView::EndClaim() {
    claiming = false;
    UpdateUI();
}

// A task on a currency has no variable event to wake the list, so each row follows its own task. Its own claim,
// while under way, decides how the row looks next.
void TaskItemView::Update() {
    if (!currentTask || currentTask->isClaimed || claiming || !progressText)
        return;
    VariableManager* variables = VariableManager::Instance();
    if (std::string progress = currentTask->GetProgressText(variables); progress != lastProgressText) {
        lastProgressText = std::move(progress);
        progressText->SetText(lastProgressText);
    }
    const bool completed = currentTask->CheckConditions(variables);
    // This works both ways: a completed task whose conditions no longer hold goes back to "未完成".
    if (completed != currentTask->isCompleted) {
        currentTask->isCompleted = completed;
        UpdateUI();
    }
}

}  // namespace Reelplot
