#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayer;
class StoryPlayerView;
class SystemActivationManager;
struct PlacedVideoControls;

/// The feature switches "商店" and "战令"; to be added before the switches come up.
void AddShopSystems(SystemActivationManager& systems);

/// The shop panel on the topmost overlay (under its dialogs and toasts), its entries 商店 and 战令 on the chapter
/// selection, the round 商店 button in play below the speed bar, the back key, the story's panels "商店" and
/// "战令", and the feature switches that show or hide the entries.
void PlaceShop(GameObject& chapterSelectScreen, StoryPlayerView& view, const PlacedVideoControls& controls,
               StoryPlayer* player, SystemActivationManager& systems);

}  // namespace Reelplot
