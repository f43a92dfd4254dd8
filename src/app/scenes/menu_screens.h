#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class ChapterSelectController;

/// Puts the chapter selection on its canvas, with its music beside it so that a fade-out outlives the screen, and
/// hands it the story player's object to activate when a chapter is entered. Also answers chapter entry's
/// web-preview questions.
ChapterSelectController& PlaceMenuScreens(GameObject& chapterSelectCanvas, GameObject& storyPlayerObject);

/// The boot splash: its document is read before the first scene, and it covers that scene once it is up.
void RegisterMenuStartHooks();

}  // namespace Reelplot
