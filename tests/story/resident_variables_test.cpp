/*
 * Tests the two registries of what stays on screen, one for resident variables and one for
 * variable bars, together with what they write to StorageManager. Changes go through the activate,
 * deactivate and clear calls, and Restart shows what outlives a session. The difference matters:
 * resident variables are read back after a restart, bars are dropped along with their stored key.
 * Instances are fetched anew after each Restart, and older references are not used past it.
 */
#include "foundation/storage_manager.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"
#include "story/video_node.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ResidentVariablesTest : public VariableFixture {
protected:
    // Opens by default; a test passes another action to see that it is not opened.
    static VariableBarEntry Bar(std::string name, std::string action = "activate") {
        VariableBarEntry bar;
        bar.variableName = std::move(name);
        bar.barAction = std::move(action);
        return bar;
    }
};

TEST_F(ResidentVariablesTest, AddsEachNameOnceAndStoresOnlyChanges) {
    ResidentVariableManager& registry = *ResidentVariableManager::Instance();
    // The repeated name and the empty one are dropped, so one entry is stored.
    registry.ActivateVariables({"a", "a", ""});
    EXPECT_THAT(registry.GetActiveVariables(), ElementsAre("a"));
    EXPECT_EQ(StorageManager::GetString(ResidentVariableManager::STORAGE_KEY), R"({"list":["a"]})");

    // Deleting the key makes a write visible: activating "a" again changes nothing, so the key
    // must stay absent.
    StorageManager::DeleteKey(ResidentVariableManager::STORAGE_KEY);
    registry.ActivateVariables({"a"});
    EXPECT_FALSE(StorageManager::HasKey(ResidentVariableManager::STORAGE_KEY));

    registry.ActivateVariables({"b"});
    // "c" was never active and is passed over without stopping the removal of "a".
    registry.DeactivateVariables({"a", "c"});
    EXPECT_THAT(registry.GetActiveVariables(), ElementsAre("b"));
    EXPECT_TRUE(registry.IsVariableActive("b"));
    EXPECT_FALSE(registry.IsVariableActive(""));
}

TEST_F(ResidentVariablesTest, ReadsTheStoredSetBackAfterARestart) {
    // An empty stored list is valid and gives an empty set.
    StorageManager::SetString(ResidentVariableManager::STORAGE_KEY, R"({"list":[]})");
    Restart();
    EXPECT_THAT(ResidentVariableManager::Instance()->GetActiveVariables(), IsEmpty());

    ResidentVariableManager::Instance()->ActivateVariables({"hp", "mood"});
    Restart();
    EXPECT_THAT(ResidentVariableManager::Instance()->GetActiveVariables(), ElementsAre("hp", "mood"));
    ResidentVariableManager::Instance()->ClearAll();
    Restart();
    EXPECT_THAT(ResidentVariableManager::Instance()->GetActiveVariables(), IsEmpty());
}

TEST_F(ResidentVariablesTest, OpensBarsWithSaneScalesAndLeavesClosingToTheCaller) {
    VariableBarManager& bars = *VariableBarManager::Instance();
    VariableBarEntry wide = Bar("hp");
    // A scale of 0 would make the bar vanish, so it is replaced by 1, while the height of 2 is
    // kept.
    wide.widthScale = 0;
    wide.heightScale = 2;
    // Of three entries one opens: the entry with "close" is skipped, and so is the one without a
    // name. Closing takes a call to DeactivateVariableBars.
    bars.ActivateVariableBars({wide, Bar("mood", "close"), Bar("")});
    ASSERT_THAT(bars.GetActiveVariableBars().size(), 1u);
    EXPECT_EQ(bars.GetVariableBarEntry("hp")->widthScale, 1);
    EXPECT_EQ(bars.GetVariableBarEntry("hp")->heightScale, 2);
    EXPECT_FALSE(bars.IsVariableBarActive("mood"));

    VideoNode node;
    node.showVariableBar = true;
    node.variableBarName = "trust";
    node.variableBarMax = "50";
    node.variableBarPosition = "下";
    // The node's own fields are turned into an entry, with variableBarMax becoming
    // maxValueOverride.
    bars.ActivateVariableBar(&node);
    EXPECT_EQ(bars.GetVariableBarEntry("trust")->maxValueOverride, "50");
    EXPECT_EQ(bars.GetVariableBarEntry("trust")->variableBarPosition, "下");

    bars.DeactivateVariableBars({"hp", "none", ""});
    EXPECT_FALSE(bars.IsVariableBarActive("hp"));
    EXPECT_TRUE(bars.IsVariableBarActive("trust"));
}

TEST_F(ResidentVariablesTest, ForgetsTheBarsAtTheNextStart) {
    VariableBarManager& bars = *VariableBarManager::Instance();
    bars.ActivateVariableBars({Bar("hp")});
    // Clearing writes an empty list and keeps the key, whereas the restart below removes the key
    // itself.
    bars.ClearAll();
    EXPECT_EQ(StorageManager::GetString(VariableBarManager::STORAGE_KEY), R"({"list":[]})");
    bars.ActivateVariableBars({Bar("hp")});
    Restart();
    EXPECT_THAT(VariableBarManager::Instance()->GetActiveVariableBars(), IsEmpty());
    EXPECT_FALSE(StorageManager::HasKey(VariableBarManager::STORAGE_KEY));
}

}  // namespace
}  // namespace Reelplot::Testing
