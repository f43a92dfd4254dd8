/*
 * Exercises the rows of resident variables in the player's view: which variables are shown, in
 * what order and row, and how an entry reacts when its value changes. The fixture fills the
 * variable store and builds a view with a horizontal and a vertical row; the view then creates
 * entries from a template. Which entries appear depends on the variable data, the names activated
 * in the shared resident manager, and the global settings. Rebuilt entries stay as children until
 * the frame ends, so the helpers skip those marked for destruction.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "player/view/resident_variable_ui.h"
#include "player/view/story_player_view.h"
#include "story/resident_variable_manager.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// A view with both rows, each hosting its entries in a first child, and an entry template of an icon frame, a name
/// and a value, over variables of every kind.
class ResidentVariablesTest : public VariableFixture {
protected:
    // The variables are chosen to separate the rules: coins and oil share order 2 and differ in
    // priority, brave has a negative order, secret is resident but hidden, and pointer is a text
    // that is not resident and whose value is the name of another variable.
    ResidentVariablesTest() {
        VariableData coins =
            Define("coins", VariableType::Integer, VariablePersistenceType::ChapterConstant, "5", "", "100");
        coins.isResident = true;
        coins.order = 2;
        coins.displayName = "铜钱";
        VariableData brave = Define("brave", VariableType::Boolean, VariablePersistenceType::ChapterConstant, "true");
        brave.isResident = true;
        brave.order = -1;
        VariableData oil = Define("oil", VariableType::Float, VariablePersistenceType::ChapterConstant, "1.5");
        oil.isResident = true;
        oil.order = 2;
        oil.priority = 5;
        VariableData secret = Define("secret", VariableType::Integer, VariablePersistenceType::ChapterConstant, "9");
        secret.isResident = true;
        secret.isHidden = true;
        VariableData pointer =
            Define("pointer", VariableType::String, VariablePersistenceType::ChapterConstant, "coins");
        store->InitializeVariables({coins, brave, oil, secret, pointer});

        GameObject& root = GameObject::Create("View");
        // The view's object stays inactive until its rows and template are set, so it is switched
        // on fully wired.
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        view->HorReVariableContainer = &Row("Hor", root);
        view->VerReVariableContainer = &Row("Ver", root);
        // The template is a name and a function that builds the children. The entry component is
        // added last, when its icon and texts already exist; its fields are not assigned here.
        view->residentVariablePrefab = {"Entry", [](GameObject& entry) {
                                            GameObject& frame = GameObject::Create("Frame", &entry);
                                            GameObject::Create("Icon", &frame).AddComponent<Image>();
                                            GameObject::Create("Name", &entry).AddComponent<Text>();
                                            GameObject::Create("Value", &entry).AddComponent<Text>();
                                            entry.AddComponent<ResidentVariableUI>();
                                        }};
        root.SetActive(true);
        residents = ResidentVariableManager::Instance();
        // The manager is shared, so the tests start with no activated names.
        residents->ClearAll();
    }

    // The starting height of 100 is the base that the offset test adds to.
    static RectTransform& Row(const std::string& name, GameObject& parent) {
        GameObject& row = GameObject::Create(name, &parent);
        row.Transform().SetAnchoredPosition({0, 100});
        GameObject::Create("Entries", &row);
        return row.Transform();
    }

    static GameObject& Entries(const RectTransform& row) { return row.Object().Child(0); }

    /// name = value of each live entry in the row, in order.
    static std::vector<std::string> Shown(const RectTransform& row) {
        std::vector<std::string> shown;
        for (int index = 0; index < Entries(row).ChildCount(); ++index) {
            const GameObject& entry = Entries(row).Child(index);
            if (entry.IsMarkedForDestruction())
                continue;
            const auto* ui = entry.GetComponent<ResidentVariableUI>();
            shown.push_back(ui->variableNameText->GetText() + "=" + ui->currentValueText->GetText());
        }
        return shown;
    }

    /// The live entry at that place; entries of an earlier build linger until the end of the frame.
    ResidentVariableUI& Entry(int index) const {
        GameObject& entries = Entries(*view->HorReVariableContainer);
        // The index goes down only at a live child, because the destruction check comes first.
        // With three dying children ahead, Entry(1) skips them, lowers the index at the first live
        // one and returns the second.
        for (int child = 0; child < entries.ChildCount(); ++child)
            if (!entries.Child(child).IsMarkedForDestruction() && index-- == 0)
                return *entries.Child(child).GetComponent<ResidentVariableUI>();
        throw std::out_of_range("no such entry");
    }

    StoryPlayerView* view = nullptr;
    ResidentVariableManager* residents = nullptr;
};

TEST_F(ResidentVariablesTest, ShowsResidentVariablesSortedOrOnlyTheActivatedOnes) {
    // Two requests before the frame must lead to one build, or the row would list its entries
    // twice.
    view->RequestShowResidentVariablesNextFrame();
    view->RequestShowResidentVariablesNextFrame();
    EXPECT_TRUE(Shown(*view->HorReVariableContainer).empty()) << "the build waits for the next frame";
    run->Frames(1);
    EXPECT_EQ(Shown(*view->HorReVariableContainer), (std::vector<std::string>{"oil=1.5", "铜钱=5", "brave=是"}))
        << "by order, then higher priority first; negative orders last; hidden ones left out; built once";
    EXPECT_TRUE(view->HorReVariableContainer->Object().ActiveSelf());
    EXPECT_FALSE(view->VerReVariableContainer->Object().ActiveSelf());

    // Comparing addresses tells a kept entry from a new one showing the same text.
    GameObject* first = &Entries(*view->HorReVariableContainer).Child(0);
    view->ShowResidentVariables();
    EXPECT_EQ(&Entries(*view->HorReVariableContainer).Child(0), first) << "an unchanged set is not rebuilt";

    // Activated names replace the resident set. "ghost" has no variable and yields no entry, and
    // pointer resolves through its text "coins" to 5.
    residents->ActivateVariables({"secret", "pointer", "ghost"});
    view->ShowResidentVariables();
    EXPECT_EQ(Shown(*view->HorReVariableContainer), (std::vector<std::string>{"secret=9", "pointer=5"}))
        << "activated names only, hidden ones included; a text naming a variable shows its value";
    // A value that comes from a text variable gets its own font size, even where it resolves to a
    // number.
    EXPECT_FLOAT_EQ(Entry(1).currentValueText->FontSize(), ResidentVariableUI::TextValueFontSize);

    // The second argument lists names to leave out, and it applies to activated ones as well.
    const std::vector<std::string> hide{"secret"};
    view->ShowResidentVariables(nullptr, &hide);
    EXPECT_EQ(Shown(*view->HorReVariableContainer), (std::vector<std::string>{"pointer=5"}));

    residents->DeactivateVariables({"secret", "pointer", "ghost"});
    view->ShowResidentVariables();
    EXPECT_EQ(Shown(*view->HorReVariableContainer), (std::vector<std::string>{"oil=1.5", "铜钱=5", "brave=是"}))
        << "once no name is activated, the resident variables are back";
}

TEST_F(ResidentVariablesTest, TheSettingsChooseTheRowItsOffsetAndTheMaximum) {
    // The second call guards the base position: 100 + 30 is 130, whereas adding to the current
    // place would give 160.
    GlobalConfigState().displalyType = ReVariableDisPlayType::VERTICAL;
    GlobalConfigState().residentVariableYOffset = 30;
    GlobalConfigState().isAllDisplay = true;
    view->ShowResidentVariables();
    view->ShowResidentVariables();
    EXPECT_EQ(view->VerReVariableContainer->AnchoredPosition(), (Vector2{0, 130})) << "the offset never adds up";
    EXPECT_FALSE(view->HorReVariableContainer->Object().ActiveSelf());
    // With the maximum displayed, coins shows its defined 100 and the variables without one show
    // 1000000. The maximum has one decimal even for an integer.
    EXPECT_EQ(Shown(*view->VerReVariableContainer),
              (std::vector<std::string>{"oil=1.5/1000000.0", "铜钱=5/100.0", "brave=是/1000000.0"}));

    // Switching the display off goes further than hiding: the row is inactive and has no live
    // entries.
    GlobalConfigState().displayReVariable = false;
    view->ShowResidentVariables();
    EXPECT_FALSE(view->VerReVariableContainer->Object().ActiveSelf());
    EXPECT_TRUE(Shown(*view->VerReVariableContainer).empty()) << "turning them off destroys the entries";
}

TEST_F(ResidentVariablesTest, AnEntryFollowsItsVariableWithAFlash) {
    view->ShowResidentVariables();
    run->Frames(1);
    // Entry(1) is coins, since oil sorts ahead of it. The reference stays usable because changing
    // a value updates the entry in place.
    ResidentVariableUI& coins = Entry(1);
    store->SetVariable("coins", 3);
    // Two frames are enough for the new text and for the flash to be under way, but not over.
    run->Frames(2);
    EXPECT_EQ(coins.currentValueText->GetText(), "3");
    EXPECT_GT(coins.currentValueText->GetColor().r, coins.currentValueText->GetColor().g) << "a decrease is red";
    EXPECT_GT(coins.currentValueText->Object().Transform().LocalScale().x, 1);
    // After 0.6 s both colour and scale must be back at rest, so the next change starts from
    // white.
    run->Seconds(0.6f);
    EXPECT_EQ(coins.currentValueText->GetColor(), Color::White());
    EXPECT_EQ(coins.currentValueText->Object().Transform().LocalScale(), (Vector2{1, 1}));

    store->SetVariable("coins", 4);
    run->Frames(2);
    EXPECT_GT(coins.currentValueText->GetColor().g, coins.currentValueText->GetColor().b) << "an increase is green";
}

TEST_F(ResidentVariablesTest, DisplayModesAndFontColours) {
    // The hash is optional and surrounding spaces are ignored. Hex 80 is 128, hence 128/255 for
    // green. The three-digit form, empty text and digits outside hex fall back to white.
    for (const auto& [text, colour] : std::vector<std::pair<std::string, Color>>{{"#ff8000", {1, 128.0f / 255, 0, 1}},
                                                                                 {" ff8000 ", {1, 128.0f / 255, 0, 1}},
                                                                                 {"f80", Color::White()},
                                                                                 {"", Color::White()},
                                                                                 {"gg8000", Color::White()}})
        EXPECT_EQ(ResidentVariableUI::ParseFontColor(text), colour) << text;

    // The display modes are set on the stored data before the build, which reads them from there.
    std::shared_ptr<VariableData> coins = store->FindVariableData("coins");
    coins->residentDisplayMode = ResidentDisplayMode::IconOnly;
    std::shared_ptr<VariableData> oil = store->FindVariableData("oil");
    oil->residentDisplayMode = ResidentDisplayMode::NameOnly;
    view->ShowResidentVariables();
    // Entry(1), coins, keeps its icon without the name. Entry(0), oil, keeps its name without the
    // icon, and its value remains visible.
    EXPECT_FALSE(Entry(1).variableNameText->Object().ActiveSelf());
    EXPECT_TRUE(Entry(1).variableIcon->Object().ActiveSelf());
    EXPECT_FALSE(Entry(0).variableIcon->Object().ActiveSelf());
    EXPECT_TRUE(Entry(0).variableNameText->Object().ActiveSelf());
    EXPECT_TRUE(Entry(0).currentValueText->Object().ActiveSelf());
}

TEST_F(ResidentVariablesTest, HidingKeepsTheEntriesAndClearingDropsAPendingBuild) {
    // Hiding switches the row off but leaves its three entries alive.
    view->ShowResidentVariables();
    view->HideResidentVariables();
    EXPECT_FALSE(view->HorReVariableContainer->Object().ActiveSelf());
    EXPECT_EQ(Shown(*view->HorReVariableContainer).size(), 3u);

    // Clearing comes while the request is pending. Two frames give a surviving request time to
    // build and so be noticed.
    view->RequestShowResidentVariablesNextFrame();
    view->ClearAllUIState();
    run->Frames(2);
    EXPECT_TRUE(Shown(*view->HorReVariableContainer).empty());
    EXPECT_FALSE(view->HorReVariableContainer->Object().ActiveSelf()) << "the cleared request never builds";
}

TEST_F(ResidentVariablesTest, TheAddButtonFollowsTheEntriesOfTheRowInUse) {
    // The button starts directly under the view, so finding it among the entries shows that the
    // build moved it.
    GameObject& button = GameObject::Create("AddButton", &view->Object());
    view->residentVariableAddButton = &button.Transform();
    GlobalConfigState().isRewardedAdButton = true;
    view->ShowResidentVariables();
    GameObject& entries = Entries(*view->HorReVariableContainer);
    EXPECT_EQ(button.Parent(), &entries);
    // As the last child it follows the entries in the row.
    EXPECT_EQ(button.SiblingIndex(), entries.ChildCount() - 1);
    EXPECT_TRUE(button.ActiveSelf());

    // The button moves to the vertical row even when the setting keeps it inactive, so its place
    // is right whether or not it is shown.
    GlobalConfigState().isRewardedAdButton = false;
    GlobalConfigState().displalyType = ReVariableDisPlayType::VERTICAL;
    view->ShowResidentVariables();
    EXPECT_EQ(button.Parent(), &Entries(*view->VerReVariableContainer));
    EXPECT_FALSE(button.ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
