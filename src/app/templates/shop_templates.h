#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

class CurrencyRechargePanelController;
class ShopController;
class ShopView;

// The shop's screens. Sizes are units of the 1920 x 1080 reference canvas.

/// The height of the shop panel's top bar, over the zones and the pages.
inline constexpr float ShopTopBarHeight = 128;
/// How far the top bar's 返回 and the gold bar stand from the screen's sides.
inline constexpr float ShopEdgeMargin = 32;
/// The size of a category zone in the panel's row.
inline constexpr float ShopZoneWidth = 560;
inline constexpr float ShopZoneHeight = 760;

/// What the placement needs of the built panel.
struct ShopPanelParts {
    ShopController& controller;
    /// The horizontally scrolling row of zones; its first slot is left to the battle-pass showcase.
    Engine::RectTransform& zoneRow;
    /// The top bar, beside the title: room for the battle-pass page's button.
    GameObject& topBar;
    ShopView& categoryPage;
    /// The panel's root, where the pages inside it go.
    GameObject& panel;
};

/// The shop over a dark backdrop on `canvas`: the top bar with 返回, the title 商店 and the currency bar on the
/// right, the row of category zones, the centred empty tip and the category page over the row. Hidden until opened.
ShopPanelParts BuildShopPanel(GameObject& canvas, CurrencyRechargePanelController* recharge);

/// One category's tile: background, avatar, title, red dot, three preview cards and 进入.
ObjectTemplate ShopZoneTemplate();

/// The category page over the zone row: its own 返回, the title and avatar of its zone, a scrolling grid of cards,
/// the tier rows of a themed category and the switch between the layouts.
ShopView& BuildShopCategoryPage(GameObject& panel);
/// A tier row: title, range, requirement, lock over the cards, and a strip of cards.
ObjectTemplate ShopTierRowTemplate();
/// A titled row of cards, for the page's layout in rows.
ObjectTemplate ShopCategoryRowTemplate();

/// The featured tile of the zone row: a few items named by the scene, each card with a 详情 button that opens the
/// full-screen item detail.
GameObject& BuildShopFeaturedTile(GameObject& zoneRow, ShopController& controller);
/// The full-screen item detail with its before and after videos, hidden until shown.
GameObject& BuildShopItemDetailView(GameObject& panel);

}  // namespace Reelplot
