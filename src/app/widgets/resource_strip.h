#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// Where an item stands in the hub's resource strip, counted from the right.
enum class ResourceStripSlot { Gold = 0, Stamina = 1, Vip = 2 };

/// The chapter selection's resource strip: a row in its top bar, right-aligned against the total-progress ring,
/// which moves down under the title where the screen is too narrow for both. Made on first use.
GameObject& HubResourceStrip(GameObject& chapterSelectScreen);

/// Puts an item of the given width into the strip at its slot, whatever order the items come in.
void AddToResourceStrip(GameObject& strip, GameObject& item, ResourceStripSlot slot, float width);

}  // namespace Reelplot
