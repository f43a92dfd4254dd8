/*
 * Resizes an object's own rectangle during layout, either to its content's minimum or preferred
 * size or to an aspect ratio. Both components join a shared list of layout controllers while
 * enabled, and their SetLayoutHorizontal and SetLayoutVertical then do the resizing, one axis
 * each. Setters only store a changed value and mark the layout as changed, so the rectangle keeps
 * its size until those methods next run.
 */
#include "engine/ui/size_fitters.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_state.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

void Enroll(Component& component) {
    Detail::Register(Detail::Ui().layoutControllers, component);
    Detail::MarkLayoutChanged();
}

void Withdraw(const Component& component) {
    Detail::Unregister(Detail::Ui().layoutControllers, component);
    Detail::MarkLayoutChanged();
}

// Without a parent the screen stands in, with its corner at the origin.
RectTransform::Area ParentArea(const RectTransform& rect) {
    if (const GameObject* parent = rect.Object().Parent())
        return parent->Transform().Rect();
    const ScreenSize screen = Screen();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace

void ContentSizeFitter::SetHorizontalFit(Fit value) {
    if (fit[0] != value)
        fit[0] = value, Detail::MarkLayoutChanged();
}

void ContentSizeFitter::SetVerticalFit(Fit value) {
    if (fit[1] != value)
        fit[1] = value, Detail::MarkLayoutChanged();
}

void ContentSizeFitter::OnEnable() {
    Enroll(*this);
}

void ContentSizeFitter::OnDisable() {
    Withdraw(*this);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    FitAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    FitAxis(1);
}

void ContentSizeFitter::FitAxis(int axis) {
    // An unconstrained axis keeps the size it has.
    if (fit[axis] == Fit::Unconstrained)
        return;
    RectTransform& rect = Transform();
    const float size =
        fit[axis] == Fit::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

void AspectRatioFitter::SetAspectMode(Mode value) {
    if (mode != value)
        mode = value, Detail::MarkLayoutChanged();
}

void AspectRatioFitter::SetAspectRatio(float value) {
    // Clamped before the comparison: zero or a negative ratio becomes 0.001, so the divisions by
    // ratio below never meet zero.
    value = std::max(value, 0.001f);
    if (ratio != value)
        ratio = value, Detail::MarkLayoutChanged();
}

void AspectRatioFitter::OnEnable() {
    Enroll(*this);
}

void AspectRatioFitter::OnDisable() {
    Withdraw(*this);
}

void AspectRatioFitter::SetLayoutHorizontal() {
    RectTransform& rect = Transform();
    if (mode == Mode::HeightControlsWidth)
        rect.SetSizeWithCurrentAnchors(0, rect.Rect().height * ratio);
    else if (mode == Mode::FitInParent || mode == Mode::EnvelopeParent)
        FitToParent();
}

// The width is read as it stands when this runs: 150 wide at ratio 1.5 gives a height of 100.
void AspectRatioFitter::SetLayoutVertical() {
    RectTransform& rect = Transform();
    if (mode == Mode::WidthControlsHeight)
        rect.SetSizeWithCurrentAnchors(1, rect.Rect().width / ratio);
    else if (mode == Mode::FitInParent || mode == Mode::EnvelopeParent)
        FitToParent();
}

void AspectRatioFitter::FitToParent() {
    RectTransform& rect = Transform();
    const RectTransform::Area parent = ParentArea(rect);
    // Stretched over the parent, the rectangle's size is the parent's plus sizeDelta, so only the
    // difference on one side has to be set.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    // Fitting inside keeps the side that would overflow at the parent's; covering keeps the other.
    const bool parentIsWider = parent.height * ratio < parent.width;
    Vector2 sizeDelta;
    // For a 200 by 100 parent at ratio 1, parentIsWider is true. FitInParent sets x to 100 - 200 =
    // -100, giving 100 by 100; EnvelopeParent sets y to 200 - 100 = 100, giving 200 by 200.
    if (parentIsWider != (mode == Mode::FitInParent))
        sizeDelta.y = parent.width / ratio - parent.height;
    else
        sizeDelta.x = parent.height * ratio - parent.width;
    rect.SetSizeDelta(sizeDelta);
}

}  // namespace Reelplot::Engine
