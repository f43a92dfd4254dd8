#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// Connects what the variables and the sign-in days reach of the economy and the shop: the VIP level behind
/// "viplevel", the shop's effect operation, and the sign-in manager that the core managers' object receives. Before
/// the core managers are made.
void ConnectRewardServices();

/// The VIP badge in the hub's resource strip, the 签到 and 每日奖励 entries at its bottom left, and the sign-in and
/// VIP panels on the topmost overlay.
void PlaceRewardScreens(GameObject& hubScreen);

}  // namespace Reelplot
