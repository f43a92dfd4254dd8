/*
 * Checks where layout groups and size fitters put their children and when those layouts run. Each
 * test builds boxes under a canvas, runs a frame so that pending layouts are done, and compares
 * the resulting rects with sizes worked out by hand. Child places are measured from the parent's
 * top left corner with y pointing down, whatever the pivots and anchors are. The last tests turn
 * to timing: layouts must settle, run at once on request, run only for changes that concern them,
 * and follow changes below and around them.
 */
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/size_fitters.h"
#include "ui_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Reelplot {
namespace {

using namespace Testing;

class UiLayout : public ::testing::Test {
protected:
    EngineRun run;
    GameObject& canvas = MakeCanvas();
};

/// Where a child sits in its parent: its left edge from the parent's left, its top edge down from the parent's top,
/// and its size.
struct Placed {
    float left, top, width, height;
};

// Rects are relative to their own pivot and the local position leads from the parent's pivot to
// the child's, so adding them puts both boxes in one space. For a parent 300 wide with xMin -150
// and a child with xMin -50 at x 100, the left edge is 100 - 50 + 150 = 200. The top is a
// difference of upper edges because y points up. Rotation and scale are left out, and the child
// must have a parent.
Placed PlaceOf(const GameObject& child) {
    const RectTransform& parent = child.Parent()->Transform();
    const RectTransform::Area outer = parent.Rect();
    const RectTransform::Area inner = child.Transform().Rect();
    const Vector2 position = child.Transform().LocalPosition();
    return {position.x + inner.xMin - outer.xMin,
            (outer.yMin + outer.height) - (position.y + inner.yMin + inner.height), inner.width, inner.height};
}

// What a child asks for along one axis, in the order the test hands it to the layout element.
struct Sizes {
    float min, preferred, flexible;
};

// The expected places follow the order in which the children were made, which in the reversed case
// is not their order from the left.
struct RowCase {
    const char* name;
    float width;
    TextAnchor alignment;
    bool forceExpand;
    bool reverse;
    std::vector<Placed> expected;  // Left and width matter; the row's height is 100.
};

TEST_F(UiLayout, ARowSharesOutItsWidthAsItsChildrenAsk) {
    const std::vector<Sizes> children{{50, 100, 0}, {50, 200, 0}, {50, 100, 0}};
    // Padding takes 20 and the two gaps 10, which leaves 570 of 600 for children preferring 400.
    // The surplus of 170 is halved when centred, so the first starts at 10 + 85 = 95, or split in
    // three when expansion is forced, adding 56.667 to each. At a width of 300 only 270 are left,
    // which is (270 - 150) / (400 - 150) = 0.48 of the way from minimum to preferred: 50 + 0.48 *
    // 50 = 74 and 50 + 0.48 * 150 = 122.
    const std::vector<RowCase> cases{
        {"preferred sizes from the left",
         600,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 0, 100, 0}, {115, 0, 200, 0}, {320, 0, 100, 0}}},
        {"preferred sizes centred",
         600,
         TextAnchor::MiddleCenter,
         false,
         false,
         {{95, 0, 100, 0}, {200, 0, 200, 0}, {405, 0, 100, 0}}},
        {"surplus shared by forced flexibility",
         600,
         TextAnchor::UpperLeft,
         true,
         false,
         {{10, 0, 156.667f, 0}, {171.667f, 0, 256.667f, 0}, {433.333f, 0, 156.667f, 0}}},
        {"short of preferred, shrinking toward the minimums",
         300,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 0, 74, 0}, {89, 0, 122, 0}, {216, 0, 74, 0}}},
        {"reversed", 600, TextAnchor::UpperLeft, false, true, {{320, 0, 100, 0}, {115, 0, 200, 0}, {10, 0, 100, 0}}},
    };
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.name);
        GameObject& box = MakeBox("Row", canvas, {0, 0}, {row.width, 100});
        auto& group = box.AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({10, 10, 0, 0});
        group.SetSpacing(5);
        group.SetChildAlignment(row.alignment);
        group.SetChildForceExpandWidth(row.forceExpand);
        // The children ask for no height, so this is what stretches them to the full 100 in every
        // case, whatever the alignment.
        group.SetChildForceExpandHeight(true);
        group.SetReverseArrangement(row.reverse);
        std::vector<GameObject*> made;
        for (const Sizes& sizes : children) {
            // The starting size is a dummy: the group controls both axes and overwrites it.
            GameObject& child = MakeBox("Cell", box, {0, 0}, {10, 10});
            auto& element = child.AddComponent<LayoutElement>();
            element.SetMinWidth(sizes.min);
            element.SetPreferredWidth(sizes.preferred);
            element.SetFlexibleWidth(sizes.flexible);
            made.push_back(&child);
        }
        run.Frames(1);
        for (size_t index = 0; index < made.size(); ++index) {
            const Placed placed = PlaceOf(*made[index]);
            EXPECT_NEAR(placed.left, row.expected[index].left, 0.01f) << "child " << index;
            EXPECT_NEAR(placed.width, row.expected[index].width, 0.01f) << "child " << index;
            EXPECT_NEAR(placed.top, 0, 0.01f);
            EXPECT_NEAR(placed.height, 100, 0.01f);  // Expanded across the row.
        }
        // Every case builds its own row, so the old one is removed and a frame run before the
        // next.
        Destroy(&box);
        run.Frames(1);
    }
}

TEST_F(UiLayout, AColumnStacksDownAndKeepsUncontrolledSizes) {
    GameObject& box = MakeBox("Column", canvas, {0, 0}, {300, 500});
    auto& group = box.AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding, after left and right.
    group.SetPadding({0, 0, 20, 0});
    group.SetSpacing(10);
    // With control off on both axes the group only positions its children and leaves their sizes
    // alone.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::UpperRight);
    GameObject& first = MakeBox("A", box, {0, 0}, {100, 50});
    GameObject& hidden = MakeBox("Hidden", box, {0, 0}, {100, 50});
    GameObject& ignored = MakeBox("Ignored", box, {33, 44}, {100, 50});
    GameObject& second = MakeBox("B", box, {0, 0}, {200, 80});
    // Neither the inactive child nor the one that ignores layout takes up room or a gap. B
    // therefore follows A directly: 20 + 50 + 10 = 80.
    hidden.SetActive(false);
    ignored.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    run.Frames(1);

    const Placed a = PlaceOf(first), b = PlaceOf(second);
    EXPECT_NEAR(a.top, 20, 0.01f);
    EXPECT_NEAR(b.top, 80, 0.01f);
    EXPECT_NEAR(a.left, 200, 0.01f);  // Right-aligned, at its own width.
    // Each child is aligned on its own: 300 - 200 leaves B at 100.
    EXPECT_NEAR(b.left, 100, 0.01f);
    EXPECT_NEAR(b.height, 80, 0.01f);
    EXPECT_EQ(ignored.Transform().AnchoredPosition(), (Vector2{33, 44}));
    // Axis 1 is the height, which adds up padding, children and gap. Axis 0 is the width, where
    // the widest child decides.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(box.Transform(), 1), 20 + 50 + 10 + 80, 0.01f);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(box.Transform(), 0), 200, 0.01f);
}

TEST_F(UiLayout, AGridFillsRowsFromItsStartCorner) {
    GameObject& box = MakeBox("Grid", canvas, {0, 0}, {340, 400});
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    std::vector<GameObject*> cells;
    for (int index = 0; index < 5; ++index)
        cells.push_back(&MakeBox("Cell", box, {0, 0}, {1, 1}));
    run.Frames(1);
    // Three columns fit in 340.
    EXPECT_NEAR(PlaceOf(*cells[2]).left, 220, 0.01f);
    EXPECT_NEAR(PlaceOf(*cells[3]).left, 0, 0.01f);
    EXPECT_NEAR(PlaceOf(*cells[3]).top, 60, 0.01f);
    // The boxes were made 1 by 1, so the width comes from the cell size.
    EXPECT_NEAR(PlaceOf(*cells[3]).width, 100, 0.01f);

    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    run.Frames(1);
    // Two columns of 210 in 340: the right one at 110, from the right.
    EXPECT_NEAR(PlaceOf(*cells[0]).left, 110, 0.01f);
    // The corner changes only the order of filling: the block of two columns stays at the left of
    // the box, and its left column now comes second.
    EXPECT_NEAR(PlaceOf(*cells[1]).left, 0, 0.01f);
    EXPECT_NEAR(PlaceOf(*cells[4]).top, 120, 0.01f);
    // Five cells in two columns make three rows: 3 * 50 + 2 * 10.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(box.Transform(), 1), 170, 0.01f);
}

TEST_F(UiLayout, FittersSizeToContentAndToAspect) {
    GameObject& list = MakeBox("List", canvas, {0, 0}, {300, 10});
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(4);
    column.SetChildForceExpandHeight(false);
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    for (int index = 0; index < 3; ++index)
        MakeBox("Row", list, {0, 0}, {10, 10}).AddComponent<LayoutElement>().SetPreferredHeight(40);
    run.Frames(1);
    EXPECT_NEAR(list.Transform().Rect().height, 3 * 40 + 2 * 4, 0.01f);
    // A child added later must make the list grow in the next frame without an explicit request.
    MakeBox("Row", list, {0, 0}, {10, 10}).AddComponent<LayoutElement>().SetPreferredHeight(40);
    run.Frames(1);
    EXPECT_NEAR(list.Transform().Rect().height, 4 * 40 + 3 * 4, 0.01f);

    GameObject& parent = MakeBox("Parent", canvas, {0, 0}, {800, 400});
    GameObject& picture = MakeBox("Picture", parent, {0, 0}, {400, 10});
    auto& aspect = picture.AddComponent<AspectRatioFitter>();
    aspect.SetAspectRatio(2);
    struct AspectCase {
        AspectRatioFitter::Mode mode;
        float ratio;
        Vector2 size;
    };
    // The cases share one picture and run in this order. The second takes its height of 200 from
    // the first, which gives a width of 200 * 0.5 = 100. In the parent of 800 by 400, fitting
    // picks the largest size that stays inside and enveloping the smallest that covers it, so at a
    // ratio of 1 they give 400 and 800.
    const AspectCase cases[]{{AspectRatioFitter::Mode::WidthControlsHeight, 2, {400, 200}},
                             {AspectRatioFitter::Mode::HeightControlsWidth, 0.5f, {100, 200}},
                             {AspectRatioFitter::Mode::FitInParent, 1, {400, 400}},
                             {AspectRatioFitter::Mode::EnvelopeParent, 1, {800, 800}},
                             {AspectRatioFitter::Mode::FitInParent, 4, {800, 200}}};
    for (const AspectCase& test : cases) {
        aspect.SetAspectMode(test.mode);
        aspect.SetAspectRatio(test.ratio);
        run.Frames(1);
        EXPECT_NEAR(picture.Transform().Rect().width, test.size.x, 0.01f) << static_cast<int>(test.mode);
        EXPECT_NEAR(picture.Transform().Rect().height, test.size.y, 0.01f) << static_cast<int>(test.mode);
    }
}

TEST_F(UiLayout, RectsDrivenByALayoutSettleAndLayoutsRunAtOnceOnRequest) {
    GameObject& row = MakeBox("Row", canvas, {0, 0}, {400, 100});
    row.AddComponent<HorizontalLayoutGroup>();
    row.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    GameObject& cell = MakeBox("Cell", row, {0, 0}, {10, 10});
    cell.AddComponent<LayoutElement>().SetPreferredWidth(120);
    run.Frames(2);
    // The version is shared by all rects. If a layout kept rewriting the rects it drives, the
    // number would go on rising in frames where nothing changed.
    const std::uint64_t settled = RectTransform::Version();
    run.Frames(5);
    EXPECT_EQ(RectTransform::Version(), settled);

    // Asked for at once, the layout does not wait for the frame.
    MakeBox("Cell", row, {0, 0}, {10, 10}).AddComponent<LayoutElement>().SetPreferredWidth(80);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row.Transform());
    // 120 and 80 with no gap or padding, read before any further frame.
    EXPECT_NEAR(row.Transform().Rect().width, 200, 0.01f);
}

/// A layout group that only counts how often it runs.
class CountingGroup final : public LayoutGroup {
public:
    int runs = 0;

    void CalculateLayoutInputVertical() override {}
    // Counted in one of the two set steps only, so that a full pass over both axes adds 1.
    void SetLayoutHorizontal() override { ++runs; }
    void SetLayoutVertical() override {}
};

TEST_F(UiLayout, AChangeRunsOnlyTheLayoutsItConcerns) {
    // A comment flying over a lane with no layout; a list placing a row that places a cell; a panel with a
    // stretched child that lays out its own.
    GameObject& lane = MakeBox("Lane", canvas, {0, 0}, {1280, 200});
    GameObject& comment = MakeBox("Comment", lane, {0, 0}, {200, 40});
    GameObject& list = MakeBox("List", canvas, {0, 0}, {400, 400});
    GameObject& row = MakeBox("Row", list, {0, 0}, {400, 100});
    GameObject& cell = MakeBox("Cell", row, {0, 0}, {100, 100});
    GameObject& panel = MakeBox("Panel", canvas, {0, 0}, {400, 400});
    GameObject& stretched = MakeBox("Stretched", panel, {0, 0}, {0, 0});
    // Takes its size from the panel, so resizing the panel resizes this one too.
    stretched.Transform().Stretch();
    CountingGroup& listGroup = list.AddComponent<CountingGroup>();
    CountingGroup& rowGroup = row.AddComponent<CountingGroup>();
    CountingGroup& panelGroup = panel.AddComponent<CountingGroup>();
    CountingGroup& stretchedGroup = stretched.AddComponent<CountingGroup>();
    // The order must match the runs listed in each case below, since they are compared by index.
    const std::vector<CountingGroup*> groups{&listGroup, &rowGroup, &panelGroup, &stretchedGroup};
    // Gets the first layouts out of the way, so that the counts below come from the changes alone.
    run.Frames(2);

    struct ChangeCase {
        const char* name;
        std::function<void()> change;
        std::vector<int> runs;  // Of the list, the row, the panel and the stretched child.
    };
    // The cases run in sequence on the same objects, and each starts from what the earlier ones
    // left behind. Nothing may be placed after the row loses its cell that relies on the cell
    // being active.
    const std::vector<ChangeCase> cases{
        {"nothing changes", [] {}, {0, 0, 0, 0}},
        {"a comment moves",
         [&] {
             comment.Transform().SetAnchoredPosition({-300, 0});
         },
         {0, 0, 0, 0}},
        {"a comment is resized",
         [&] {
             comment.Transform().SetSizeDelta({260, 40});
         },
         {0, 0, 0, 0}},
        {"a comment comes and goes",
         [&] {
             Destroy(&MakeBox("Comment", lane, {0, 0}, {200, 40}));
         },
         {0, 0, 0, 0}},
        {"a laid-out cell moves",
         [&] {
             // The row places the cell, and the list above depends on what the row asks for, so
             // both run.
             cell.Transform().SetAnchoredPosition({30, 0});
         },
         {1, 1, 0, 0}},
        {"the list moves",
         [&] {
             // The list keeps its size, so the row inside it has nothing new to follow.
             list.Transform().SetAnchoredPosition({0, 50});
         },
         {1, 0, 0, 0}},
        {"the panel is resized",
         [&] {
             // The stretched child changes size with the panel, so its own layout runs along with
             // the panel's.
             panel.Transform().SetSizeDelta({500, 400});
         },
         {0, 0, 1, 1}},
        {"the row loses its cell", [&] { cell.SetActive(false); }, {1, 1, 0, 0}},
        {"a layout is asked for", [&] { LayoutRebuilder::MarkLayoutForRebuild(list.Transform()); }, {1, 1, 0, 0}},
        {"the screen changes", [] { SetScreenSize(1024, 768); }, {1, 1, 1, 1}},
    };
    for (const ChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The counters are never reset, so each case looks at the difference from here.
        std::vector<int> before;
        for (const CountingGroup* group : groups)
            before.push_back(group->runs);
        test.change();
        run.Frames(1);
        for (size_t index = 0; index < groups.size(); ++index)
            EXPECT_EQ(groups[index]->runs - before[index], test.runs[index]) << "group " << index;
    }
}

TEST_F(UiLayout, LayoutsFollowTheChangesBelowAndAroundThem) {
    GameObject& row = MakeBox("Row", canvas, {0, 0}, {400, 100});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetChildForceExpandWidth(false);
    // The cells keep their own width of 100, so each one's left edge is the sum of the active
    // widths before it.
    layout.SetChildControlWidth(false);
    std::vector<GameObject*> cells;
    for (int index = 0; index < 3; ++index)
        cells.push_back(&MakeBox("Cell", row, {0, 0}, {100, 100}));
    GameObject& frame = MakeBox("Frame", canvas, {0, 300}, {300, 100});
    GameObject& inner = MakeBox("Inner", frame, {0, 0}, {0, 0});
    inner.Transform().Stretch();
    // Left at its defaults, this layout gives its only child the full width, so the filler shows
    // how wide the inner box is.
    inner.AddComponent<HorizontalLayoutGroup>();
    GameObject& filler = MakeBox("Filler", inner, {0, 0}, {10, 10});
    GameObject& elsewhere = MakeBox("Elsewhere", canvas, {0, -300}, {100, 100});
    run.Frames(1);
    ASSERT_NEAR(PlaceOf(*cells[1]).left, 100, 0.01f);

    // What a layout places goes back in place in the frame it was moved.
    cells[1]->Transform().SetAnchoredPosition({999, 999});
    // The group has to notice that a child it drives was moved from outside, though neither sizes
    // nor children changed.
    run.Frames(1);
    EXPECT_NEAR(PlaceOf(*cells[1]).left, 100, 0.01f);
    EXPECT_NEAR(PlaceOf(*cells[1]).top, 0, 0.01f);

    // A child that grows, goes out, or moves away makes room.
    cells[0]->Transform().SetSizeDelta({150, 100});
    run.Frames(1);
    // The first cell is now 150 wide, which pushes the second along by the extra 50.
    EXPECT_NEAR(PlaceOf(*cells[1]).left, 150, 0.01f);
    cells[0]->SetActive(false);
    run.Frames(1);
    EXPECT_NEAR(PlaceOf(*cells[1]).left, 0, 0.01f);
    // With the first cell inactive and the second under another parent, only the third is left in
    // the row and moves to the start.
    cells[1]->SetParent(&elsewhere);
    run.Frames(1);
    EXPECT_NEAR(PlaceOf(*cells[2]).left, 0, 0.01f);

    // A layout below a resized object follows its new size.
    EXPECT_NEAR(filler.Transform().Rect().width, 300, 0.01f);
    // The change is made two levels above the filler. It passes through the stretched box, which
    // has no size of its own, to the layout inside it.
    frame.Transform().SetSizeDelta({500, 100});
    run.Frames(1);
    EXPECT_NEAR(filler.Transform().Rect().width, 500, 0.01f);
}

}  // namespace
}  // namespace Reelplot
