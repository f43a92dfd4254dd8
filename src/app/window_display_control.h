#pragma once

#include "engine/scene/component.h"
#include "foundation/display_control.h"

namespace Reelplot {

/// The game window behind the display settings: screen sleep and the render scale. It connects itself as it is
/// created, so it is placed ahead of the display settings' components; with no window open it does nothing.
class WindowDisplayControl : public Engine::Component, public DisplayControl {
public:
    void Awake() override;

    void SetKeepScreenOn(bool keepOn) override;
    void SetRenderBufferScale(float scale) override;
};

}  // namespace Reelplot
