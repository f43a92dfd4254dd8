#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class SidebarRewardManager;

/// The sidebar reward's floating button and panel on `canvas`, both hidden, and its manager: on this platform the
/// reward is never offered, so neither ever shows.
SidebarRewardManager& BuildSidebarReward(GameObject& canvas);

}  // namespace Reelplot
