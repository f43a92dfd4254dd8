/*
 * Checks how the view turns bar entries into bars in its two strips, and how a bar computes,
 * labels and animates its fill. Entries arrive by two paths. Show puts them in the shared registry
 * and has the view bring its strips in line with it, keeping bars that stay;
 * CreateAndShowVariableBar takes them straight from a video node and may make duplicates. Values
 * live in the variable store, and a change there reaches the bars already on screen, so tests set
 * a variable, run some frames and read the bar.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/view/story_player_view.h"
#include "player/view/variable_bar_controller.h"
#include "story/variable_bar_manager.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// A view with its two bar strips, a bar template of a fill and a label, and three variables: "oil" with its own
/// maximum of 10, "trust", and "cap", which another bar may take as its maximum.
class VariableBarsTest : public VariableFixture {
protected:
    VariableBarsTest() {
        VariableData oil =
            Define("oil", VariableType::Integer, VariablePersistenceType::ChapterConstant, "4", "", "10");
        // Differs from the variable's name on purpose: labels are expected to read "oil", not
        // this.
        oil.displayName = "油量";
        store->InitializeVariables({
            oil,
            Define("trust", VariableType::Float, VariablePersistenceType::ChapterConstant, "2.5", "", "5"),
            Define("cap", VariableType::Integer, VariablePersistenceType::ChapterConstant, "20"),
        });
        GameObject& root = GameObject::Create("View");
        // The root stays inactive while the view gets its strips and its template, and is switched
        // on when all are in place.
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        view->variableBarTopContainer = &GameObject::Create("Top", &root).Transform();
        view->variableBarBottomContainer = &GameObject::Create("Bottom", &root).Transform();
        view->variableBarPrefab = {"Bar", [](GameObject& bar) {
                                       // A position other than zero shows whether an entry's
                                       // offset is added to the template's place or replaces it.
                                       bar.Transform().SetAnchoredPosition({10, 20});
                                       auto& controller = bar.AddComponent<VariableBarController>();
                                       controller.variableFilling =
                                           &GameObject::Create("Fill", &bar).AddComponent<Image>();
                                       controller.variableText =
                                           &GameObject::Create("Label", &bar).AddComponent<Text>();
                                   }};
        root.SetActive(true);
        registry = VariableBarManager::Instance();
        // The registry is reached through a shared instance, so it is emptied to start each test
        // without active bars.
        registry->ClearAll();
    }

    static VariableBarEntry Entry(const std::string& name, const std::string& position = "上",
                                  const std::string& maximum = "") {
        VariableBarEntry entry;
        entry.variableName = name;
        entry.variableBarPosition = position;
        entry.maxValueOverride = maximum;
        return entry;
    }

    /// The live bars of a strip, by variable name, first child first.
    static std::vector<std::string> Bars(const RectTransform& strip) {
        std::vector<std::string> names;
        for (int index = 0; index < strip.Object().ChildCount(); ++index) {
            const GameObject& bar = strip.Object().Child(index);
            // A removed bar can still be a child of its strip for a while; skipping marked ones
            // lets tests check right after a change without running a frame.
            if (!bar.IsMarkedForDestruction())
                names.push_back(bar.GetComponent<VariableBarController>()->CurrentVariableName());
        }
        return names;
    }
    std::vector<std::string> Top() const { return Bars(*view->variableBarTopContainer); }
    std::vector<std::string> Bottom() const { return Bars(*view->variableBarBottomContainer); }

    // The index counts every child, including bars marked for destruction, so it matches the order
    // given by Bars only when no removed bar is still waiting in the strip.
    VariableBarController& Bar(const RectTransform& strip, int index) const {
        return *strip.Object().Child(index).GetComponent<VariableBarController>();
    }
    static std::string Label(const VariableBarController& bar) { return bar.variableText->GetText(); }

    // Replaces the registry's entries instead of adding to them. Clearing the registry leaves the
    // bars on screen alone; the last call compares both and decides which bars stay, go or are
    // made.
    void Show(const std::vector<VariableBarEntry>& entries) {
        registry->ClearAll();
        registry->ActivateVariableBars(entries);
        view->CreateAndShowVariableBarFromGlobalState();
    }

    StoryPlayerView* view = nullptr;
    VariableBarManager* registry = nullptr;
};

TEST_F(VariableBarsTest, TheStripsFollowTheRegistryAndKeepBarsThatStayInPlace) {
    Show({Entry("oil"), Entry("trust", "下"), Entry("cap", "")});
    EXPECT_EQ(Top(), (std::vector<std::string>{"oil", "cap"})) << "any position but 下 is the top strip";
    EXPECT_EQ(Bottom(), (std::vector<std::string>{"trust"}));
    run->Frames(1);
    // Kept to compare addresses later: the same pointer means the bar was kept and not rebuilt
    // with equal content.
    GameObject* oilBar = &view->variableBarTopContainer->Object().Child(0);

    // The new maximum and colour belong to a bar that already stands in the top strip. It is kept
    // as it is, so its label still ends in 10, not 50.
    VariableBarEntry recoloured = Entry("oil", "上", "50");
    recoloured.variableBarColor = "#ff0000";
    // "cap" is left out and must vanish, while "trust" moves from the bottom strip to the top.
    Show({recoloured, Entry("trust", "上")});
    EXPECT_EQ(&view->variableBarTopContainer->Object().Child(0), oilBar) << "a bar staying in its strip is kept";
    EXPECT_EQ(Label(*oilBar->GetComponent<VariableBarController>()), "oil:4/10") << "and keeps its old maximum";
    EXPECT_EQ(Top(), (std::vector<std::string>{"oil", "trust"})) << "a bar that changes strip is made anew";
    EXPECT_TRUE(Bottom().empty());

    Show({});
    EXPECT_TRUE(Top().empty());
    EXPECT_TRUE(Bottom().empty());
}

TEST_F(VariableBarsTest, ClearingByNameTakesOnlyTheLastBarOfEachStrip) {
    VideoNode node;
    // Two "oil" bars in one strip and a third in the other show how far a removal by name reaches.
    node.variableBars = {Entry("oil"), Entry("oil"), Entry("oil", "下"), Entry("trust")};
    view->CreateAndShowVariableBar(&node);
    EXPECT_EQ(Top(), (std::vector<std::string>{"oil", "oil", "trust"})) << "the direct path makes duplicates";
    GameObject* first = &view->variableBarTopContainer->Object().Child(0);

    // Takes one bar from each strip: the later "oil" of the top, so the first keeps its place and
    // identity, and the single one of the bottom.
    view->ClearVariableBarByVariableName("oil");
    EXPECT_EQ(Top(), (std::vector<std::string>{"oil", "trust"}));
    EXPECT_EQ(&view->variableBarTopContainer->Object().Child(0), first);
    EXPECT_TRUE(Bottom().empty());

    VideoNode closing;
    closing.variableBars = {Entry("trust")};
    // With this action the entry makes no bar but removes the one of that name.
    closing.variableBars[0].barAction = "close";
    view->CreateAndShowVariableBar(&closing);
    EXPECT_EQ(Top(), (std::vector<std::string>{"oil"}));
}

TEST_F(VariableBarsTest, ASingleBarNeedsAnExactPosition) {
    // Each case holds the position and the number of bars expected in the top and bottom strips.
    // An empty or unknown position makes no bar here, whereas the registry path puts such a bar in
    // the top strip.
    for (const auto& [position, top, bottom] :
         std::vector<std::tuple<std::string, size_t, size_t>>{{"上", 1, 0}, {"下", 0, 1}, {"", 0, 0}, {"左", 0, 0}}) {
        view->ClearVariableBar();
        run->Frames(1);
        VideoNode node;
        // Uses the node's single-bar fields; its variableBars list stays empty.
        node.showVariableBar = true;
        node.variableBarName = "oil";
        node.variableBarPosition = position;
        view->CreateAndShowVariableBar(&node);
        EXPECT_EQ(Top().size(), top) << position;
        EXPECT_EQ(Bottom().size(), bottom) << position;
    }
}

TEST_F(VariableBarsTest, ANewBarIsPlacedByItsEntry) {
    VariableBarEntry entry = Entry("oil");
    entry.offsetX = 5;
    entry.offsetY = 7;
    // Neither 0 nor -2 is usable as a scale, so both axes fall back to 1.
    entry.widthScale = 0;
    entry.heightScale = -2;
    entry.rotationDeg = 30;
    entry.variableBarColor = "#00ff00";
    Show({entry});
    const GameObject& bar = view->variableBarTopContainer->Object().Child(0);
    // The offset is added to the template's (10, 20), with y reversed: 10 + 5 = 15 and 20 - 7 =
    // 13.
    EXPECT_EQ(bar.Transform().AnchoredPosition(), (Vector2{15, 13})) << "positive y moves down";
    EXPECT_EQ(bar.Transform().LocalScale(), (Vector2{1, 1})) << "scales of 0 or below count as 1";
    // The sign turns over: 30 degrees in the entry become -30 on the transform.
    EXPECT_FLOAT_EQ(bar.Transform().Rotation(), -30);
    EXPECT_EQ(bar.GetComponent<VariableBarController>()->variableFilling->GetColor(), (Color{0, 1, 0, 1}));
    // Value 4 over the defined maximum of 10.
    EXPECT_FLOAT_EQ(bar.GetComponent<VariableBarController>()->variableFilling->FillAmount(), 0.4f);
}

TEST_F(VariableBarsTest, TheMaximumComesFromTheOverrideAVariableOrTheDefinition) {
    // One entry for each source: a number as override, which beats the defined 10 of "oil"; a
    // variable's name, which stands for that variable's value, 20; and no override at all for
    // "cap", which was defined without a maximum and gets 1000000.
    Show({Entry("oil", "上", "50"), Entry("trust", "上", "cap"), Entry("cap", "下")});
    EXPECT_EQ(Label(Bar(*view->variableBarTopContainer, 0)), "oil:4/50") << "the label names the variable itself";
    EXPECT_EQ(Label(Bar(*view->variableBarTopContainer, 1)), "trust:2.5/20");
    EXPECT_EQ(Label(Bar(*view->variableBarBottomContainer, 0)), "cap:20/1000000");
}

TEST_F(VariableBarsTest, FormatsWholeNumbersWithoutDecimals) {
    // 3.0000001f is already exactly 3 as a float. 1e-40f is tiny but not zero, so it does not
    // count as whole and keeps its decimal: "0.0". A million is written out without an exponent.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {2.5f, "2.5"}, {3, "3"}, {3.0000001f, "3"}, {-1.5f, "-1.5"}, {0, "0"}, {1e6f, "1000000"}, {1e-40f, "0.0"}})
        EXPECT_EQ(VariableBarController::FormatValue(value), text) << value;
}

TEST_F(VariableBarsTest, AZeroMaximumShowsAnEmptyFill) {
    store->SetVariable("oil", 7);
    Show({Entry("oil", "上", "0")});
    // 7 over 0 has no ratio to draw, so the fill is 0, while the label still gives both numbers.
    EXPECT_FLOAT_EQ(Bar(*view->variableBarTopContainer, 0).variableFilling->FillAmount(), 0);
    EXPECT_EQ(Label(Bar(*view->variableBarTopContainer, 0)), "oil:7/0");
}

TEST_F(VariableBarsTest, AChangeAnimatesFromWhatIsOnScreen) {
    // "oil" starts at 4/10 = 0.4. "trust" takes its maximum from "cap" and starts at 2.5/20 =
    // 0.125.
    Show({Entry("oil"), Entry("trust", "下", "cap")});
    run->Frames(1);
    VariableBarController& oil = Bar(*view->variableBarTopContainer, 0);
    VariableBarController& trust = Bar(*view->variableBarBottomContainer, 0);

    store->SetVariable("oil", 8);
    // Few enough frames to catch the fill on its way from 0.4 to 8/10 = 0.8.
    run->Frames(3);
    EXPECT_GT(oil.variableFilling->FillAmount(), 0.4f);
    EXPECT_LT(oil.variableFilling->FillAmount(), 0.8f);
    EXPECT_GT(oil.variableText->Object().Transform().LocalScale().x, 1) << "the label pulses";
    const Color flash = oil.variableText->GetColor();
    EXPECT_GT(flash.g, flash.r) << "an increase flashes green";

    run->Seconds(0.1f);
    const float reached = oil.variableFilling->FillAmount();
    // Arrives while the first animation may still run. The fill must turn round from the point it
    // reached and head for 2/10 = 0.2, so one frame later it lies between the two.
    store->SetVariable("oil", 2);
    run->Frames(1);
    EXPECT_LT(oil.variableFilling->FillAmount(), reached) << "the second change starts where the first got to";
    EXPECT_GT(oil.variableFilling->FillAmount(), 0.2f);
    EXPECT_GT(oil.variableText->GetColor().r, oil.variableText->GetColor().g) << "a decrease flashes red";

    // Enough time for the animation to end. The fill is then exactly on target, and the label is
    // back to its normal colour and size.
    run->Seconds(0.7f);
    EXPECT_FLOAT_EQ(oil.variableFilling->FillAmount(), 0.2f);
    EXPECT_EQ(Label(oil), "oil:2/10");
    EXPECT_EQ(oil.variableText->GetColor(), oil.normalTextColor);
    EXPECT_EQ(oil.variableText->Object().Transform().LocalScale(), (Vector2{1, 1}));

    // Changes only the maximum of "trust". The fill grows from 0.125 to 2.5/5 = 0.5, yet the flash
    // is red, because its colour follows the value, which did not rise.
    store->SetVariable("cap", 5);
    run->Frames(1);
    EXPECT_GT(trust.variableText->GetColor().r, trust.variableText->GetColor().g)
        << "a new maximum alone counts as no increase";
    run->Seconds(0.7f);
    EXPECT_EQ(Label(trust), "trust:2.5/5");
    EXPECT_FLOAT_EQ(trust.variableFilling->FillAmount(), 0.5f);
}

}  // namespace
}  // namespace Reelplot::Testing
