#pragma once

namespace Reelplot {

class StoryPlayer;
class StoryPlayerView;

/// The task list at the left edge of the in-play screen, handed to the story player for its task nodes.
void PlaceTaskList(StoryPlayerView& view, StoryPlayer& player);

}  // namespace Reelplot
