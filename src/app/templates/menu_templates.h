#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

// The scene content of the menus. Sizes are units of the 1920 x 1080 reference canvas.

/// The chapter selection screen, stretched over its canvas: the backdrop video under a shade, the title, the total
/// progress ring, the back and settings buttons, a carousel of chapter tiles, one a page, with its page arrows at the
/// row's ends, and the selected chapter's name. Its root carries the `ChapterSelectController` with every reference set
/// but the story object and the music source, which lie outside the screen.
ObjectTemplate ChapterSelectScreenTemplate();
/// One chapter tile, a page of the carousel with the card in its middle: the cover picture or preview video, the lock,
/// the chapter's number, title and description, and the rewarded-ad offer with its countdown.
ObjectTemplate ChapterItemTemplate();

}  // namespace Reelplot
