/*
 * Measures and places the children of rows, columns and grids. A layout run calls the four passes
 * in a fixed order: horizontal input, horizontal placement, vertical input, vertical placement.
 * The horizontal input pass gathers the child list that the other three read, and leaves totals
 * that the group's own parent reads as its wishes. Linear groups use these totals again to share
 * out the real size, while grids work out columns and rows from a constraint or from the space.
 * Changed settings only request a run; they move nothing themselves.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_state.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

// Axis 0 is horizontal and 1 is vertical, here and in the two-element arrays of the groups.
float OnAxis(Vector2 value, int axis) {
    return axis == 0 ? value.x : value.y;
}

// Works on its own copy, so the other component comes back unchanged; this lets the two axes be
// set in separate passes.
Vector2 WithAxis(Vector2 value, int axis, float component) {
    (axis == 0 ? value.x : value.y) = component;
    return value;
}

float RectSize(const RectTransform& rect, int axis) {
    const RectTransform::Area area = rect.Rect();
    return axis == 0 ? area.width : area.height;
}

}  // namespace

void LayoutGroup::SetPadding(const Padding& value) {
    Set(padding, value);
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    Set(childAlignment, value);
}

void LayoutGroup::Changed() {
    Detail::MarkLayoutChanged();
}

// Layout runs walk this registry, so a group takes part only once registered. The request follows,
// because the children now need placing.
void LayoutGroup::OnEnable() {
    Detail::Register(Detail::Ui().layoutControllers, static_cast<Component&>(*this));
    Changed();
}

void LayoutGroup::OnDisable() {
    Detail::Unregister(Detail::Ui().layoutControllers, static_cast<const Component&>(*this));
    Changed();
}

// Rebuilds the list from scratch in child order, so children added, hidden or set to ignore layout
// since the last run are picked up here and not in the later passes.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children.clear();
    const GameObject& object = Object();
    for (int index = 0; index < object.ChildCount(); ++index) {
        GameObject& child = object.Child(index);
        if (child.ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(child.Transform()))
            children.push_back(&child.Transform());
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

// Reads the anchor's number as row times 3 plus column, giving 0, 0.5 or 1 from the left or top.
// Number 5 gives 1 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// With a width of 200, padding of 10 on each side and a block of 100, the surplus is 80; centred,
// the block starts at 10 + 40 = 50. A block too big makes the surplus negative, so unless aligned
// to the start it begins before the padding edge.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float surplus = RectSize(Transform(), axis) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Hands the child's current size delta back as its size, so only its place changes on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scale) const {
    SetChildAlongAxis(child, axis, position, OnAxis(child.SizeDelta(), axis), scale);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) const {
    // Children hang from the group's top-left corner: x grows to the right, and y down from the top edge.
    child.SetAnchors({0, 1}, {0, 1});
    // Both anchors are at one point, so the size delta is the size itself. Setting the anchors
    // first is what makes this hold.
    child.SetSizeDelta(WithAxis(child.SizeDelta(), axis, size));
    // The anchored position locates the pivot, so the part of the child before its pivot is added.
    // At position 10 with size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
    const float place =
        axis == 0 ? position + size * child.Pivot().x * scale : -position - size * (1 - child.Pivot().y) * scale;
    child.SetAnchoredPosition(WithAxis(child.AnchoredPosition(), axis, place));
}

// The base pass must come first: the totals are summed over the list it gathers.
void LinearLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0);
}

void LinearLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1);
}

void LinearLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void LinearLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

// A child whose size is not controlled reports its own size as both minimum and preferred, so it
// cannot shrink. Forced expansion can still give it a larger slot, in which it is aligned without
// being resized.
void LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const {
    if (!controlSize[axis]) {
        min = OnAxis(child.SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand[axis])
        flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateAlongAxis(int axis) {
    const float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    // Across the group's direction each child takes the whole size; along it, they add up.
    const bool across = vertical != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    for (const RectTransform* child : Children()) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        // Scales what is counted, not the child itself; placement has to apply the same scale or
        // the totals would not match.
        if (useScale[axis]) {
            const float scale = OnAxis(child->LocalScale(), axis);
            min *= scale, preferred *= scale, flexible *= scale;
        }
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one too many. Two children of 50 with spacing 10
    // sum to 120, less 10 is 110. An empty group has none to take back.
    if (!across && !Children().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeping the preferred total at or above the minimum keeps the range between them from
    // turning negative when children are placed.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = RectSize(Transform(), axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical != (axis == 1);
    const float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    const auto& children = Children();
    const int count = static_cast<int>(children.size());

    if (across) {
        const float inner = size - padding;
        for (int index = 0; index < count; ++index) {
            RectTransform& child = *children[static_cast<size_t>(reverse ? count - 1 - index : index)];
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(child, axis, min, preferred, flexible);
            const float scale = useScale[axis] ? OnAxis(child.LocalScale(), axis) : 1;
            // With 180 inside the padding, a minimum of 50 and a preferred size of 100, a rigid
            // child gets 100 and a flexible one 180. With only 30 inside, both get 50 and
            // overflow. The inner maximum keeps the upper bound from falling below the lower,
            // which std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required * scale);
            // A controlled child fills its slot; otherwise it keeps its size and the alignment
            // splits the difference between slot and child.
            if (controlSize[axis])
                SetChildAlongAxis(child, axis, start, required, scale);
            else
                SetChildAlongAxis(child, axis, start + (required - OnAxis(child.SizeDelta(), axis)) * alignment, scale);
        }
        return;
    }

    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleShare = 0;
    const float surplus = size - TotalPreferred(axis);
    // With nothing flexible, the whole block is aligned; its padding is subtracted because
    // StartOffset adds it again. Otherwise the surplus is divided by the total flexibility: 100
    // left over for flexible sizes 1 and 3 is 25 a unit, so they grow by 25 and 75.
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0)
            flexibleShare = surplus / TotalFlexible(axis);
    }
    // Short of the preferred sizes, every child shrinks alike toward its minimum.
    float towardPreferred = 0;
    // A size of 150 between totals of 100 and 200 gives 0.5, so a child asking for 40 to 80 gets
    // 60. Equal totals would divide by zero; they leave 0, which uses the minimums.
    if (TotalMin(axis) != TotalPreferred(axis))
        towardPreferred = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    for (int index = 0; index < count; ++index) {
        // Reversing changes only which child is taken next; positions still advance from the left
        // or top edge.
        RectTransform& child = *children[static_cast<size_t>(reverse ? count - 1 - index : index)];
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, min, preferred, flexible);
        const float scale = useScale[axis] ? OnAxis(child.LocalScale(), axis) : 1;
        const float childSize = min + (preferred - min) * towardPreferred + flexible * flexibleShare;
        if (controlSize[axis])
            SetChildAlongAxis(child, axis, position, childSize, scale);
        else
            SetChildAlongAxis(child, axis, position + (childSize - OnAxis(child.SizeDelta(), axis)) * alignment, scale);
        // Advances by the scaled size, as the totals were counted, while the child's rectangle
        // keeps the unscaled one.
        position += childSize * scale + spacing;
    }
}

// The lower limit matters because a fixed column count is used directly as a divisor when cells
// are placed.
void GridLayoutGroup::SetConstraintCount(int value) {
    Set(constraintCount, std::max(1, value));
}

namespace {

/// `count` split into groups of `per`, rounded up; never below 1.
int GroupsOf(int count, int per) {
    per = std::max(1, per);
    // Seven in groups of 3 is (7 + 2) / 3 = 3. No children still count as one group, so an empty
    // grid asks for the space of one cell.
    return std::max(1, (count + per - 1) / per);
}

}  // namespace

int GridLayoutGroup::CellsThatFit(int axis, float length) const {
    const float step = OnAxis(cellSize, axis) + OnAxis(spacing, axis);
    const float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    const int count = static_cast<int>(Children().size());
    // A step of zero or less, or one that is not a number, cannot be divided by; all children then
    // go on one line.
    if (!(step > 0))
        return std::max(1, count);
    // A line of n cells has n - 1 gaps, so one spacing is added before dividing: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small tolerance stops rounding from losing a
    // cell that fits exactly.
    const float fit = std::floor((length - padding + OnAxis(spacing, axis) + 0.001f) / step);
    if (!std::isfinite(fit))
        return std::max(1, count);
    // More cells than children never matter, and the clamp keeps the conversion defined for huge values.
    return static_cast<int>(std::clamp(fit, 1.0f, static_cast<float>(std::max(1, count))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(Children().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = GroupsOf(count, constraintCount);
    } else {
        // Prefers a roughly square grid: 7 children have a root of about 2.65 and ask for 3
        // columns. The minimum stays at one column.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    const float padding = GetPadding().Horizontal();
    SetLayoutInputForAxis(padding + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          padding + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

// A flexible grid derives its rows from its current width, so this must run after the widths are
// set. Fewer columns then mean more rows and a taller request.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(Children().size());
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount)
        rows = GroupsOf(count, constraintCount);
    else if (constraint == Constraint::FixedRowCount)
        rows = constraintCount;
    else
        rows = GroupsOf(count, CellsThatFit(0, RectSize(Transform(), 0)));
    const float space = GetPadding().Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells have one size; the places need both axes, so they are all set with the heights.
    for (RectTransform* child : Children()) {
        // Sizing the cells in this pass lets layouts on the children, which run after their
        // parents, work with the final width.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const auto& children = Children();
    const int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = constraintCount;
        rows = GroupsOf(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
        columns = GroupsOf(count, rows);
    } else {
        columns = CellsThatFit(0, RectSize(Transform(), 0));
        rows = CellsThatFit(1, RectSize(Transform(), 1));
    }
    // Only occupied columns and rows count toward the aligned block: 2 children under a fixed
    // count of 5 columns are aligned as a block 2 wide.
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = std::clamp(rows, 1, GroupsOf(count, columns));
    const Vector2 required{static_cast<float>(usedColumns) * cellSize.x +
                               static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // The corner's number holds two choices: odd means start at the right, 2 or more means start
    // at the bottom.
    const int corner = static_cast<int>(startCorner);
    for (int index = 0; index < count; ++index) {
        // Cells fill row by row: index 4 in 3 columns is column 1, row 1. Starting from the right
        // mirrors the column within the used ones, so column 0 of 3 becomes 2.
        int column = index % columns;
        int row = index / columns;
        if (corner % 2 == 1)
            column = usedColumns - 1 - column;
        if (corner / 2 == 1)
            row = usedRows - 1 - row;
        RectTransform& child = *children[static_cast<size_t>(index)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x, 1);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y, 1);
    }
}

}  // namespace Reelplot::Engine
