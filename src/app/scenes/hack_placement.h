#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot {

class HackUIManager;

/// Keeps the lock-cracking panel clear of the in-play controls that stay up while a game runs: under the speed bar
/// (which it would reach on a short screen, 20:9), and left of the buttons down the right edge and of the
/// rewarded-ad and skip buttons (16:9, 4:3, portrait). Called once those controls are placed on `playScreen`.
void KeepHackPanelClear(HackUIManager& screen, GameObject& playScreen, RectTransform* speedSelector);

}  // namespace Reelplot
