#pragma once

#include "app/theme.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

/// Where an item stands in the hub's resource strip, counted from the right.
enum class ResourceStripSlot { Gold = 0, Stamina = 1, Vip = 2 };

/// The hub's round 成就 and 回忆 buttons stack in its top right corner, this far from the right edge, and the strip
/// keeps clear of their column once it moves under the title. A disc is a little over the least tap target, so that
/// it keeps it once drawn to pixels, with room for the caption under the glyph.
inline constexpr float HubCornerMargin = 40;
inline constexpr float HubDiscSide = Theme::tapTarget + 8;

/// The chapter selection's resource strip: a row in its top bar, right-aligned against the total-progress ring,
/// which moves down under the title where the screen is too narrow for both. Made on first use.
GameObject& HubResourceStrip(GameObject& chapterSelectScreen);

/// Puts an item of the given width into the strip at its slot, whatever order the items come in.
void AddToResourceStrip(GameObject& strip, GameObject& item, ResourceStripSlot slot, float width);

}  // namespace Reelplot
