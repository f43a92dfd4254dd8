/*
 * Hands the scene's frame rate, sleep and render scale settings to the engine's clock and to the
 * display connected through the port; with none connected, only the frame rate takes effect.
 */
#include "foundation/display_settings.h"

#include "engine/scene/time.h"
#include "foundation/display_control.h"
#include "foundation/port.h"

#include <algorithm>

namespace Reelplot {

void FrameRateManager::Awake() {
    Time().targetFrameRate = targetFrameRate;
    if (DisplayControl* display = Port<DisplayControl>::Get())
        display->SetKeepScreenOn(keepScreenOn);
}

void ResolutionScaleManager::Start() {
    if (applyOnStart)
        ScaleRenderBuffers(renderScale);
}

void ResolutionScaleManager::SetRenderScale(float scale) {
    // A request for 0.05 is kept as 0.1, so GetRenderScale gives the scale applied, not the one
    // asked for.
    renderScale = std::clamp(scale, 0.1f, 1.0f);
    ScaleRenderBuffers(renderScale);
}

void ResolutionScaleManager::ApplyRenderScale() {
    ScaleRenderBuffers(renderScale);
}

void ResolutionScaleManager::ScaleRenderBuffers(float scale) {
    if (DisplayControl* display = Port<DisplayControl>::Get())
        display->SetRenderBufferScale(scale);
}

}  // namespace Reelplot
