#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class TipView;

/// The tip button at the right edge under the speed bar, with its ad badge, the tip dialog in the middle of the
/// screen, and the first-time guide pointing at the button.
TipView& BuildTipView(GameObject& parent);

}  // namespace Reelplot
