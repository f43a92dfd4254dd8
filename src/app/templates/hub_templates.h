#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayer;
class MemoryManager;
class StoryPlayerView;

/// Puts the story player on the play screen's object, which starts inactive, with the scene references it needs
/// on its first enable, and connects it as the running story: the connection stands while the screen is hidden.
/// Its handlers are added to the same object when it is first enabled.
StoryPlayer& PlaceStoryPlayer(GameObject& playScreen, MemoryManager& memoryManager, StoryPlayerView* view);

}  // namespace Reelplot
