#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Sets the frame rate, and whether the screen may sleep, once as it is created.
class FrameRateManager : public Component {
public:
    int targetFrameRate = 60;
    bool keepScreenOn = true;

    void Awake() override;
};

/// The scale of the render buffers, for buttons or sliders that a scene wires to it.
class ResolutionScaleManager : public Component {
public:
    float renderScale = 1;
    bool applyOnStart = true;

    /// Clamped to 0.1..1, kept and applied. The start applies the scene's value as it stands.
    void SetRenderScale(float scale);
    void ApplyRenderScale();
    float GetRenderScale() const { return renderScale; }

    void Start() override;

private:
    void ScaleRenderBuffers(float scale);
};

}  // namespace Reelplot
