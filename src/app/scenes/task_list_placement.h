#pragma once

namespace Reelplot {

namespace Engine {
class RectTransform;
}

class StoryPlayer;
class StoryPlayerView;

/// The task list at the left edge of the in-play screen, clear of the speed bar, handed to the story player for its
/// task nodes.
void PlaceTaskList(StoryPlayerView& view, StoryPlayer& player, Engine::RectTransform& speedSelector);

}  // namespace Reelplot
