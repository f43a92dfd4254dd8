/*
 * Plays a story up to a node that offers tasks beside a choice, then checks the rows on screen and
 * the rewards written to the variables. The fixture writes the story and variable files, starts
 * the game, connects a purse, builds the list panel and enters the chapter, in that order, so a
 * test body begins with three open rows. Tests then change a variable or the purse, let game time
 * pass through run, and look at the outcome with Rows, RowOf and Read. Taps go through the claim
 * buttons of the rows, so a row must still be alive when it is pressed.
 */
#include "economy/task_item_view.h"
#include "economy/task_list_view.h"
#include "economy/task_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/variable_ports.h"
#include "story_player_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// The clip of "stall" is missing: it ends at once and offers its tasks beside the choice.
constexpr std::string_view Story = R"({"startNodeId": "stall",
  "videoNodes": [{"nodeId": "stall", "nextNodeIds": ["chores", "leave"]}, {"nodeId": "road"}],
  "choiceNodes": [{"nodeId": "leave", "choiceText": "上路", "nextNodeIds": ["road"]}],
  "taskNodes": [{"nodeId": "chores", "maxDisplayCount": 3, "tasks": [
    {"taskName": "拾柴", "conditions": [{"variableName": "柴", "operation": 4, "value": "1"}],
     "rewards": [{"variableName": "拾柴奖", "operation": 1, "value": "1"}]},
    {"taskName": "打水", "conditions": [{"variableName": "柴", "operation": 4, "value": "1"}],
     "rewards": [{"variableName": "打水奖", "operation": 1, "value": "1"}]},
    {"taskName": "攒钱", "conditions": [{"variableName": "coin", "operation": 4, "value": "5"}],
     "rewards": [{"variableName": "攒钱奖", "operation": 1, "value": "1"}]},
    {"taskName": "喂马", "conditions": [{"variableName": "柴", "operation": 4, "value": "1"}],
     "rewards": [{"variableName": "喂马奖", "operation": 1, "value": "1"}]}]}]})";

// 柴 starts at 0, so the three tasks that ask for it begin unfinished. Each task pays into a
// variable of its own, which makes a reward paid for the wrong task visible. "coin" is not defined
// here: its value comes from the purse.
constexpr std::string_view Variables = R"([
  {"name": "柴", "type": 1, "persistenceType": 1, "defaultValue": "0", "maxValue": "9"},
  {"name": "拾柴奖", "type": 1, "persistenceType": 1, "defaultValue": "0", "maxValue": "9"},
  {"name": "打水奖", "type": 1, "persistenceType": 1, "defaultValue": "0", "maxValue": "9"},
  {"name": "攒钱奖", "type": 1, "persistenceType": 1, "defaultValue": "0", "maxValue": "9"},
  {"name": "喂马奖", "type": 1, "persistenceType": 1, "defaultValue": "0", "maxValue": "9"}])";

/// A purse that changes without a word to the variables, as the currency's does when gold is granted elsewhere.
class SilentPurse : public Component, public GoldOwner {
public:
    int GetGold() override { return gold; }
    void SetGold(int amount) override { gold = amount; }
    // Answers within the call: gold has changed before done runs, so done receives the new total.
    // An empty done is skipped.
    void AddGold(int amount, Done done) override {
        gold += amount;
        if (done)
            done(true, gold);
    }
    void SubtractGold(int amount, Done done) override {
        gold -= amount;
        if (done)
            done(true, gold);
    }
    bool HasEnoughGold(int amount) override { return gold >= amount; }

    // Tests write this directly, so the total moves without a call or a callback.
    int gold = 0;
};

/// A row: name, progress, reward, and the claim button with its label.
ObjectTemplate Row() {
    // The lambda does not run here but when a row is made from the template, so each row gets its
    // own set of child objects.
    return {"TaskItem", [](GameObject& root) {
                TaskItemView& row = root.AddComponent<TaskItemView>();
                row.taskNameText = GameObject::Create("Name", &root).AddComponent<Text>();
                row.progressText = GameObject::Create("Progress", &root).AddComponent<Text>();
                row.rewardText = GameObject::Create("Reward", &root).AddComponent<Text>();
                GameObject& button = GameObject::Create("Claim", &root);
                row.claimButton = button.AddComponent<Button>();
                row.claimButtonText = GameObject::Create("Label", &button).AddComponent<Text>();
                row.completedMark = GameObject::Create("Done", &root);
            }};
}

/// The real story player with a task list on its screen.
class TaskListTest : public StoryPlayerRun {
protected:
    TaskListTest() {
        WriteTwoChapters(Story, Story);
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", Variables);
        StartGame();
        purse = &GameObject::Create("Purse").AddComponent<SilentPurse>();
        // From here on the "coin" of the story's conditions is read from this purse.
        Port<GoldOwner>::Connect(*purse);
        {
            // The inner block ends the scope once the panel, container and template are all set,
            // before the list is handed to the story player.
            ConstructionScope scope;
            GameObject& panel = GameObject::Create("TaskPanel", storyPanel);
            list = &panel.AddComponent<TaskListView>();
            list->taskPanel = panel;
            list->taskContainer = GameObject::Create("Rows", &panel);
            list->taskItemTemplate = Row();
        }
        // Must come before the chapter is entered, as the first node already offers tasks and
        // needs a list to show them in.
        story->taskListView = list;
        EnterFromSelection("c1");
        run->Seconds(1);
    }

    // Gives "name:label" for each row that still exists, in list order. taskItems may hold handles
    // whose row is gone; they are skipped, so a claimed row drops out once it has been removed.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const Handle<TaskItemView>& row : list->taskItems)
            if (row)
                rows.push_back(row->taskNameText->GetText() + ":" + row->claimButtonText->GetText());
        return rows;
    }

    // Finds a row by its exact name and throws when there is none, so a test stops with the
    // missing name instead of using a null row. The reference is good only while that row lives.
    TaskItemView& RowOf(const std::string& name) const {
        for (const Handle<TaskItemView>& row : list->taskItems)
            if (row && row->taskNameText->GetText() == name)
                return *row;
        throw std::runtime_error("no row " + name);
    }

    SilentPurse* purse = nullptr;
    TaskListView* list = nullptr;
};

TEST_F(TaskListTest, TasksClaimedInQuickSuccessionEachPayTheirOwnRewardAndLeaveTheirOwnRow) {
    ASSERT_EQ(story->currentNodeId, "stall");
    EXPECT_TRUE(list->IsShowing());
    // Four tasks with a maxDisplayCount of 3: 喂马 waits outside the list.
    EXPECT_THAT(Rows(), ElementsAre("拾柴:未完成", "打水:未完成", "攒钱:未完成"));
    // Satisfies 拾柴, 打水 and the waiting 喂马 at once; 攒钱 depends on the coins, still 0.
    variables->SetVariable("柴", 1);
    EXPECT_THAT(Rows(), ElementsAre("拾柴:领取", "打水:领取", "攒钱:未完成"));

    // The second tap lands while the first row is still flying out.
    RowOf("拾柴").claimButton->Press();
    run->Seconds(0.2f);
    RowOf("打水").claimButton->Press();
    EXPECT_EQ(Read("拾柴奖"), "1");
    EXPECT_EQ(Read("打水奖"), "1");
    // 喂马 is complete by now but not claimed, and completion alone pays nothing.
    EXPECT_EQ(Read("喂马奖"), "0");
    EXPECT_EQ(Read("攒钱奖"), "0");
    run->Seconds(1);
    // Two of four tasks are claimed, so two rows are left. 喂马 arrives ready to claim because 柴 was
    // already 1 before it had a row.
    EXPECT_THAT(Rows(), ElementsAre("攒钱:未完成", "喂马:领取")) << "the fourth task moves up into the list";
    RowOf("喂马").claimButton->Press();
    EXPECT_EQ(Read("喂马奖"), "1");
}

TEST_F(TaskListTest, ARowFollowsAProgressThatChangesWithoutAVariableEvent) {
    // A plain field write raises nothing, so the row has to notice the new total by itself within
    // the next frame.
    purse->gold = 7;
    run->Frames(1);
    EXPECT_EQ(RowOf("攒钱").claimButtonText->GetText(), "领取");
    EXPECT_EQ(RowOf("攒钱").progressText->GetText(), "coin: 7 >= 5");
    RowOf("攒钱").claimButton->Press();
    EXPECT_EQ(Read("攒钱奖"), "1");
    // The condition of 攒钱 fails again after the claim, yet its row must not come back.
    purse->gold = 0;
    run->Seconds(1);
    EXPECT_THAT(Rows(), ElementsAre("拾柴:未完成", "打水:未完成", "喂马:未完成"));
}

TEST_F(TaskListTest, AStatusChangeRedrawsOnlyTheRowOfThatTask) {
    EXPECT_FALSE(RowOf("拾柴").claimButton->Interactable()) << "not done yet";
    // Exactly the amount asked for: 5 >= 5 counts as complete.
    purse->gold = 5;
    run->Frames(1);
    RowOf("攒钱").claimButton->Press();
    run->Seconds(1);
    ASSERT_THAT(Rows(), ElementsAre("拾柴:未完成", "打水:未完成", "喂马:未完成"));
    // Every task turns complete: each row shows its own task, and the claimed one, without a row, is left alone.
    variables->SetVariable("柴", 1);
    EXPECT_THAT(Rows(), ElementsAre("拾柴:领取", "打水:领取", "喂马:领取"));
    RowOf("喂马").claimButton->Press();
    EXPECT_EQ(Read("喂马奖"), "1");
    // 拾柴 can be claimed too, but the tap on 喂马 must not pay for it.
    EXPECT_EQ(Read("拾柴奖"), "0");

    // Leaving the node empties and hides the list.
    story->PlayNode("road", true);
    // The list is given half a second to close before it is checked.
    run->Seconds(0.5f);
    EXPECT_FALSE(list->IsShowing());
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
