#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// A component that tells layouts how big its object would like to be. A negative value says nothing; where several
/// components of an object speak, the highest priority wins, and the largest value among equals.
class LayoutElementSource {
public:
    /// Called before the sizes are read, children before parents: widths first, then (once widths are set) heights.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutElementSource() = default;
};

/// A component that sets rectangles: its children's (a layout group) or its own (a fitter). Widths are set first,
/// parents before children, then heights.
class LayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Sets its own rectangle rather than its children's; such controllers go first on their object.
    virtual bool ControlsSelf() const { return false; }

protected:
    ~LayoutController() = default;
};

}  // namespace Reelplot::Engine
