#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot::Engine {
class RectTransform;
}

namespace Reelplot {

class BattlePassContainer;
class BattlePassPage;
class ShopController;

/// The battle-pass page inside the shop panel, under its top bar and over the zones, hidden until the shop opens
/// with it; it becomes the controller's page. Place it before the panel's currency bar, which stays on top.
BattlePassPage& PlaceBattlePassPage(GameObject& shopPanel, ShopController& shop, float topBarHeight);

/// The battle-pass tile, first of the shop's zone row: the pass's items on three cards, and 进入战令, which shows the
/// page over the zones.
BattlePassContainer& PlaceBattlePassShowcase(GameObject& zoneRow, ShopController& shop);

/// The notice of every change of the battle-pass experience, top right above the hub and the story alike, kept
/// under the hub's resource strip, the in-play speed bar and the popups of changed variables and gained items
/// (placed before it).
void PlaceBattlePassExpPopup(GameObject& chapterSelectScreen, Engine::RectTransform& speedSelector);

}  // namespace Reelplot
