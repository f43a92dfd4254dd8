#pragma once

#include "engine/scene/component.h"

#include <optional>

namespace Reelplot {

/// A rectangle on the screen, in pixels, Y up.
struct ScreenBox {
    float left, right, bottom, top;
};

/// Marks a heading, a caption, a row of offers or a popup on show that toasts and the popups of gains leave readable: one
/// that would rest over it rests in the nearest gap of the screen instead (`RestInAFreeGap`). It counts while nothing
/// of another screen stands over it, so that the titles of the shop's zones, under a page opened over them, leave the
/// toasts where they were.
class ToastKeepOut : public Component {
public:
    /// Where a popup that carries the mark comes to rest, while it slides or scales in; else the mark's box now.
    std::optional<ScreenBox> restingBox;
};

}  // namespace Reelplot
