#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class DanmakuUIController;

// The bullet comments of the in-play screen: one comment as it crosses the picture, and the controls with which the
// player writes them and switches them on and off.

/// One comment: its text alone, as written, in the colour the display gives it.
ObjectTemplate DanmakuTemplate();

struct BuiltDanmakuControls {
    DanmakuUIController* controller = nullptr;
    /// The round 弹幕 button that opens the input bar.
    GameObject* openButton = nullptr;
    /// The round on/off switch beside it.
    GameObject* visibilitySwitch = nullptr;
    /// The bottom bar: text field, position and colour choices, 发送, and its close button.
    GameObject* inputBar = nullptr;
};

/// Builds the controls under `parent` with the panel's widgets given; the input bar starts closed. `top` is the
/// distance of the round buttons from the top edge.
BuiltDanmakuControls BuildDanmakuControls(GameObject& parent, float top);

}  // namespace Reelplot
