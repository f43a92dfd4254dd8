#pragma once

namespace Reelplot {

class StoryPlayer;
class StoryPlayerView;
struct PlacedVideoControls;

/// Over the in-play screen: the newbie guide's pointer on the choices that the story marks, the product showcase
/// that the story starts and stops, and the variable panel with its round 变量 button at the right edge and the back
/// key. Placed after the shop, whose 商店 button the 变量 button sits under.
void PlaceStoryOverlays(StoryPlayerView& view, StoryPlayer* player, const PlacedVideoControls& controls);

}  // namespace Reelplot
