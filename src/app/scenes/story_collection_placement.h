#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class ChapterSelectController;

/// The story collections open the game scene when the content has any: their screen goes on the chapter selection's
/// canvas, the chapter selection starts hidden and opens from a collection, and its 主页 leads back. The
/// collections' 主菜单 and back key lead to the title menu. Without collections the chapter selection opens as before.
void PlaceStoryCollections(GameObject& chapterSelectCanvas, ChapterSelectController& selection);

/// The announcement of the online configuration, over the collections and the chapters.
void PlaceAnnouncement();

}  // namespace Reelplot
