#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Graphic;
class Text;
}  // namespace Engine

struct Task;

/// One row of the in-play task list: the task's name, progress and reward, and its claim button ("未完成", "领取",
/// "已领取"). It follows its task's progress each frame, as a task on a currency has no variable event to wake it.
class TaskItemView : public Component {
public:
    Handle<Text> taskNameText;
    Handle<Text> progressText;
    Handle<Text> rewardText;
    Handle<Button> claimButton;
    /// The label on the claim button.
    Handle<Text> claimButtonText;
    Handle<GameObject> completedMark;
    Handle<Graphic> backgroundImage;
    Color normalColor{1, 1, 1, 1};
    Color completedColor{0, 1, 0, 1};
    Color claimedColor{0.5f, 0.5f, 0.5f, 1};

    /// The row's task, when its claim button is tapped.
    Event<Task*> OnClaimClicked;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the task at that row; a new task also ends a claim under way.
    void SetTask(Task* task, int index);
    void UpdateUI();
    Task* CurrentTask() const { return currentTask; }
    int RowIndex() const { return taskIndex; }

    /// Whether the row's own claim is under way, so that its redraw waits for the claim's outcome.
    bool IsClaiming() const { return claiming; }
    /// The claim was refused: the row shows its task as it is again.
    void EndClaim();

private:
    void OnClaimButtonClicked();

    Task* currentTask = nullptr;
    int taskIndex = -1;
    std::string lastProgressText;
    bool claiming = false;
};

}  // namespace Reelplot
