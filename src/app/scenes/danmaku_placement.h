#pragma once

namespace Reelplot {

class StoryPlayerView;
struct PlacedVideoControls;

/// The bullet comments of play: the display over the clip's picture, driven by the story's video player, and the
/// round 弹幕 button with its on/off switch at the right edge, which opens the input bar at the bottom.
void PlaceDanmaku(StoryPlayerView& view, const PlacedVideoControls& controls);

}  // namespace Reelplot
