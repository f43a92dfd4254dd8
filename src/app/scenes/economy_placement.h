#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayerView;

/// The currency and the donation total on screen: the gold bar in the hub's resource strip and in play, its gain
/// popup and recharge panel, the donation total bottom right of the hub, and the sidebar reward (never offered on
/// this platform). "coin" becomes the gold balance from here on.
void PlaceEconomy(GameObject& chapterSelectScreen, StoryPlayerView& view);

}  // namespace Reelplot
