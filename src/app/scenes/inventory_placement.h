#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The backpack: its entry button at the chapter selection's bottom left, its screens on the topmost overlay, and
/// the popups of gained items at the top centre over the story and the menus.
void PlaceInventory(GameObject& chapterSelectScreen);

}  // namespace Reelplot
