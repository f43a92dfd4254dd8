#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class HackUIManager;

/// The lock-cracking screen: a panel with the countdown, the half dial (its critical band in the accent colour on
/// the outer track, the success band on the inner one, the needle), the bar and the one tap button. The panel rests
/// in the middle of an area of its size ("HackUIArea"), which the scene keeps clear of the in-play controls. Built
/// under `parent`, active, and hidden by the game itself until a game starts.
HackUIManager& BuildHackScreen(GameObject& parent);

}  // namespace Reelplot
