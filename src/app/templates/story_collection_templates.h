#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The story collection screen, stretched over its canvas: the background video under a shade, 主菜单 and the title,
/// the total progress ring, a horizontal row of collection cells that snaps to a cell, and the selected collection's
/// name. Its root carries the `StoryCollectionSelectController` with every reference set but the chapter selection.
ObjectTemplate StoryCollectionScreenTemplate();
/// One collection cell: the cover or looping preview, the lock, "第N集", the name and the description.
ObjectTemplate StoryCollectionCellTemplate();
}  // namespace Reelplot
