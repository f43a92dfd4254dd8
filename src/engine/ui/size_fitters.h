#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout_element_source.h"

namespace Reelplot::Engine {

/// Sizes its own rectangle to what its content asks: a text to its text, a layout group to its children.
class ContentSizeFitter final : public Component, public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit HorizontalFit() const { return fit[0]; }
    void SetHorizontalFit(Fit value);
    Fit VerticalFit() const { return fit[1]; }
    void SetVerticalFit(Fit value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsSelf() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAxis(int axis);

    Fit fit[2]{Fit::Unconstrained, Fit::Unconstrained};
};

/// Keeps its own rectangle at an aspect ratio (width over height): one side follows the other, or it fits inside or
/// covers its parent.
class AspectRatioFitter final : public Component, public LayoutController {
public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    Mode AspectMode() const { return mode; }
    void SetAspectMode(Mode value);
    float AspectRatio() const { return ratio; }
    /// Kept above a tiny positive value.
    void SetAspectRatio(float value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsSelf() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToParent();

    Mode mode = Mode::None;
    float ratio = 1;
};

}  // namespace Reelplot::Engine
