#pragma once

namespace Reelplot {

/// What the display settings ask of the screen beyond the frame rate: whether it may sleep, and the scale of the
/// render buffers. The app connects it to the window (`Port<DisplayControl>`); unconnected, these steps are skipped.
class DisplayControl {
public:
    virtual ~DisplayControl() = default;

    /// True: never sleep while the game runs; false: the system's own setting.
    virtual void SetKeepScreenOn(bool keepOn) = 0;
    /// Scales the render buffers' width and height.
    virtual void SetRenderBufferScale(float scale) = 0;
};

}  // namespace Reelplot
