#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/component.h"

namespace Reelplot::Engine {

/// A surface the UI is drawn on: a screen-space overlay that covers the whole screen. Canvases are drawn by sort
/// order, the lowest first; a canvas inside another one is part of it, unless it overrides sorting, which makes it a
/// surface of its own with its own sort order (a list that opens above everything, for one).
class Canvas final : public Component {
public:
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool override);

    /// No enabled canvas above it: it covers the screen, and its scale factor turns its units into screen pixels.
    bool IsRootCanvas() const;
    /// The root canvas of this one's tree (itself for a root).
    Canvas& RootCanvas();
    /// Drawn as a surface of its own: a root, or a nested canvas that overrides sorting.
    bool IsSurface() const { return IsRootCanvas() || overrideSorting; }

    /// Screen pixels per unit. A `CanvasScaler` sets it; it is 1 without one.
    float ScaleFactor() const { return scaleFactor; }

    /// Brings every canvas up to date now: placement, scaling and layout, as the layout step does.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

    /// Places a root canvas over the screen at its scale. The layout step calls this.
    void PlaceOnScreen();

private:
    int sortOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
};

/// How a root canvas is scaled, so that a layout made for a reference resolution keeps its look on any screen.
class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode ScaleMode() const { return mode; }
    void SetScaleMode(Mode newMode);
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    /// 0 follows the width, 1 the height, and values between blend the two on a log scale.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    /// For a constant pixel size.
    float ConstantScaleFactor() const { return constantScale; }
    void SetConstantScaleFactor(float factor);

    /// The scale factor for a screen of this size.
    float ScaleFor(Vector2 screen) const;

    void OnEnable() override;

private:
    Mode mode = Mode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float match = 0;
    float constantScale = 1;
};

}  // namespace Reelplot::Engine
