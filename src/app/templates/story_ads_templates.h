#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

// The ad controls of the hub and the in-play screen, and the developer's ad panel.

/// "看广告领奖励" with the ad badge: a rounded button for the right edge of the in-play screen.
ObjectTemplate RewardedAdButtonTemplate();
/// A small translucent line of how many rewarded ads are left today, for the lower right of the hub.
ObjectTemplate AdCountHintTemplate();
/// Two buttons, a splash ad and a rewarded video, and a status line under them.
ObjectTemplate AdTestPanelTemplate();

}  // namespace Reelplot
