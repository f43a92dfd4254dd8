#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot::VIP {
class VIPPanel;
class VIPProgressUI;
}  // namespace Reelplot::VIP

namespace Reelplot {

/// The VIP badge of the hub's resource strip: the crown, the level, the bar to the next level and the ads missing,
/// with a passing hint under it.
VIP::VIPProgressUI& BuildVipBadge(GameObject& strip);

/// The VIP panel, hidden until shown: this level's daily rewards, the next level and its progress, the claim.
VIP::VIPPanel& BuildVipPanel(GameObject& overlay);

}  // namespace Reelplot
