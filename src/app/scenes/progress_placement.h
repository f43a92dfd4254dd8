#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayer;
class StoryPlayerView;
struct PlacedVideoControls;

/// The screens of the player's progress: the achievement panel and the memory screen on the topmost overlay, opened by
/// the round 成就 and 回忆 buttons at the hub's top right; the achievement popups above everything; the checkpoint
/// panel over the in-play screen, opened by the round 检查点 button under 商店 (and Tab), with "NotionCanvas" for its
/// dialogs; and the back key for each.
void PlaceProgressScreens(GameObject& chapterSelectScreen, StoryPlayerView& view, const PlacedVideoControls& controls,
                          StoryPlayer* player);

}  // namespace Reelplot
