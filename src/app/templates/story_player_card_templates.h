#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayerView;

/// The card area of the in-play screen under `root`: a horizontal scroll view whose content lays the cards out in a
/// row, and the card template.
void BuildCardArea(GameObject& root, StoryPlayerView& view);

}  // namespace Reelplot
