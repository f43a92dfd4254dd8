#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_element_source.h"
#include "engine/ui/text_anchor.h"

#include <vector>

namespace Reelplot::Engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

/// The base of the layouts that place an object's children: padding, alignment, and the sizes the whole group asks
/// of its own parent. Children that are inactive or ignore layout are left where they are.
class LayoutGroup : public Component, public LayoutElementSource, public LayoutController {
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value);
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The children laid out, gathered by the horizontal pass.
    const std::vector<RectTransform*>& Children() const { return children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible[axis]; }
    float AlignmentOnAxis(int axis) const;
    /// Where a block of this size starts on the axis, padding and alignment included.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places a child `position` from this rectangle's left or top edge, at `size` (or its own size) on the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float scale = 1) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) const;
    /// Asks for a new layout when a setting changes.
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    void Changed();

private:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children;
    float totalMin[2]{};
    float totalPreferred[2]{};
    float totalFlexible[2]{};
};

/// Lays children out in a row (horizontal) or a column (vertical), each as big as they ask, shrinking toward their
/// minimum and growing by their flexible share, as the space allows.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Set(spacing, value); }
    /// Sets the children's width (height) from what they ask, or leaves their own.
    bool ChildControlWidth() const { return controlSize[0]; }
    void SetChildControlWidth(bool value) { Set(controlSize[0], value); }
    bool ChildControlHeight() const { return controlSize[1]; }
    void SetChildControlHeight(bool value) { Set(controlSize[1], value); }
    /// Makes every child flexible on the axis, sharing out the space left over.
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { Set(forceExpand[0], value); }
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { Set(forceExpand[1], value); }
    /// Counts children at their scaled size.
    bool ChildScaleWidth() const { return useScale[0]; }
    void SetChildScaleWidth(bool value) { Set(useScale[0], value); }
    bool ChildScaleHeight() const { return useScale[1]; }
    void SetChildScaleHeight(bool value) { Set(useScale[1], value); }
    /// Places the last child first.
    bool ReverseArrangement() const { return reverse; }
    void SetReverseArrangement(bool value) { Set(reverse, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool vertical;
    float spacing = 0;
    bool controlSize[2]{true, true};
    bool forceExpand[2]{true, true};
    bool useScale[2]{false, false};
    bool reverse = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// Lays children out in cells of one size, row by row from a corner, with as many columns (or rows) as fit, or a fixed
/// count.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { Set(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { Set(spacing, value); }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner value) { Set(startCorner, value); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value) { Set(constraint, value); }
    /// Columns or rows for a fixed constraint, at least 1.
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    /// How many cells fit along an axis in `length`.
    int CellsThatFit(int axis, float length) const;
    void SetCells();

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace Reelplot::Engine
