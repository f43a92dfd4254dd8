#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// Stamina in the scene: its manager, which offers the stamina regained offline on the topmost overlay as the scene
/// comes up, and its display in the hub's resource strip.
void PlaceStamina(GameObject& chapterSelectScreen);

}  // namespace Reelplot
