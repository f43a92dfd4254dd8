// The variable panel: which variables it lists and in what order, their live values, and the pause while it is open.

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/variable_item_ui.h"
#include "menus/variable_view.h"
#include "progress/progress_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

// Fixture with one unlocked chapter, a story of a single node and six variables. The panel is
// built by hand and left closed, so a test must call Show() before it reads rows.
class VariablePanelTest : public Testing::ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "]");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        // Listed by order, the unordered last, then by priority, the rest as defined.
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", R"([
            {"name": "late", "type": 1, "defaultValue": "1", "persistenceType": 1, "order": -1},
            {"name": "trust", "displayName": "信任", "description": "她信你多少。", "type": 1,
             "defaultValue": "2", "persistenceType": 1, "order": 1},
            {"name": "secret", "type": 1, "defaultValue": "0", "persistenceType": 1, "isHidden": true},
            {"name": "last", "type": 1, "defaultValue": "0", "persistenceType": 1, "order": 2147483647,
             "priority": 5},
            {"name": "courage", "type": 1, "defaultValue": "0", "persistenceType": 1, "order": 1, "priority": 3},
            {"name": "oil", "type": 2, "defaultValue": "0.5", "persistenceType": 1, "order": 1}])");
        // The documents above have to be written first, since the variables are loaded from them
        // on the next line.
        Start();
        variables->InitializeVariables(variables->LoadVariablesFromConfigManager());

        ConstructionScope scope;
        GameObject& root = GameObject::Create("VariablePanel");
        root.SetActive(false);
        panel = &root.AddComponent<VariableView>();
        panel->backButton = GameObject::Create("Back", &root).AddComponent<Button>();
        panel->contentContainer = GameObject::Create("Rows", &root).Transform();
        // The template is a name and a builder. Each row needs all three texts, because the tests
        // read every one of them through VariableItemUI.
        panel->variableItemTemplate = {"Row", [](GameObject& row) {
                                           VariableItemUI& item = row.AddComponent<VariableItemUI>();
                                           item.nameText = GameObject::Create("Name", &row).AddComponent<Text>();
                                           item.valueText = GameObject::Create("Value", &row).AddComponent<Text>();
                                           item.descriptionText =
                                               GameObject::Create("Description", &row).AddComponent<Text>();
                                       }};
    }

    /// Name and value of each row, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        const GameObject& content = panel->contentContainer->Object();
        // Children are walked in sibling order, so the result shows the order on screen. Inactive
        // children and those without a VariableItemUI are passed over.
        for (int index = 0; index < content.ChildCount(); ++index)
            if (const auto* row = content.Child(index).GetComponent<VariableItemUI>();
                row && row->Object().ActiveSelf())
                rows.push_back(row->nameText->GetText() + "=" + row->valueText->GetText());
        return rows;
    }

    // Looks a row up by the variable's name, not its label: "trust", though the row reads "信任". An
    // unknown name throws from at(). Fetch the row again after frames have run, as a rebuild may
    // have replaced it.
    VariableItemUI& Row(const std::string& name) { return *panel->VariableItems().at(name); }

    VariableView* panel = nullptr;
};

TEST_F(VariablePanelTest, ListsTheShownVariablesInOrderWithTheirValuesAndPausesTheStoryWhileOpen) {
    panel->Show();
    EXPECT_TRUE(player->paused);
    // "courage", "trust" and "oil" share order 1: priority 3 puts "courage" first, and the other
    // two keep their defined order. Priority 5 does not lift "last" over them, "late" with order
    // -1 ends the list although it is defined first, and "secret" is hidden.
    const std::vector<std::string> expected = {"courage=0", "信任=2", "oil=0.5", "last=0", "late=1"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(Row("trust").descriptionText->Object().ActiveSelf());
    EXPECT_EQ(Row("trust").descriptionText->GetText(), "她信你多少。");
    EXPECT_FALSE(Row("oil").descriptionText->Object().ActiveSelf()) << "no description";

    // The wait for the variables rebuilds the rows once more, the frame after opening.
    run->Frames(3);
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(Logged("[变量系统] ❌ 未找到体力Te变量！"));

    panel->backButton->Press();
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_FALSE(player->paused);
}

TEST_F(VariablePanelTest, ARowFollowsItsVariableAtOnceAndReadsItAgainEveryHalfSecond) {
    panel->Show();
    // Gets past the rebuild that follows opening, so the rows read below are the lasting ones.
    run->Frames(2);
    variables->SetVariable("trust", 5);
    EXPECT_EQ(Row("trust").valueText->GetText(), "5");

    // Written without a word to the panel: the row catches up at its next reading.
    Row("courage").valueText->SetText("stale");
    // Just over the half second between readings, so at least one falls within the wait.
    run->Seconds(0.6f);
    EXPECT_EQ(Row("courage").valueText->GetText(), "0");
}

TEST_F(VariablePanelTest, OpeningAndClosingFiftyTimesLeavesOneSetOfRows) {
    for (int opening = 0; opening < 50; ++opening) {
        panel->Show();
        run->Frames(2);
        panel->Hide();
        run->Frames(1);
    }
    panel->Show();
    run->Frames(2);
    // Counts inactive children too, unlike Rows(), so rows left over from earlier openings would
    // show. Five is the six variables less the hidden one.
    EXPECT_EQ(panel->contentContainer->Object().ChildCount(), 5);
    EXPECT_TRUE(player->paused);
    // A single Hide() must end the pause even after 51 openings, so pauses may not pile up.
    panel->Hide();
    EXPECT_FALSE(player->paused);
}

}  // namespace
}  // namespace Reelplot
