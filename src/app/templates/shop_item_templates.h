#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The size of an item card in a list, in reference units.
inline constexpr float ShopItemCardWidth = 300;
inline constexpr float ShopItemCardHeight = 440;

/// An item card (`ShopItemView`) of 300 x 440: face picture, name, price with the gold icon, purchase button, bought
/// and stock marks, red dot; opened, its detail panels beside it over a dark background. Lists place it by its
/// size; a smaller slot scales it.
ObjectTemplate ShopItemCardTemplate();

/// A picture page (`ImageCardView`) and a video page (`VideoCardView`) of a card pack's media strip.
ObjectTemplate ShopImageCardTemplate();
ObjectTemplate ShopVideoCardTemplate();

/// The display of a video-reward item (`ItemDisplayView`), full screen, hidden until shown.
ObjectTemplate ItemDisplayTemplate();

}  // namespace Reelplot
