#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

#include <vector>

namespace Reelplot {

class StoryPlayerView;

/// The dialogue box: a translucent panel low over the picture with the speaker above the typed line. It takes no
/// taps of its own, so that every tap reaches the story.
/// `barsBelow`, when given, is the strip of variable bars under the picture: the box rises above the bars it holds.
/// `atRight` are the buttons at the screen's right edge that may stand where the box ends (the rewarded-ad and skip
/// buttons, on a screen not much wider than the picture): its right end draws in to clear them.
/// `below` are controls that may open under the box (the bullet-comment input bar): the box rises over them while
/// they show.
ObjectTemplate DialogPopupTemplate(Engine::Handle<Engine::RectTransform> barsBelow = {},
                                   std::vector<Engine::Handle<Engine::RectTransform>> atRight = {},
                                   std::vector<Engine::Handle<Engine::RectTransform>> below = {});

/// The dialogue boxes' container, over the picture and the same size as its parent, so that it can take the layout
/// of whichever picture is on screen.
void BuildDialogueLayer(GameObject& root, StoryPlayerView& view);

}  // namespace Reelplot
