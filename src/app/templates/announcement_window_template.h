#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The announcement: a centred panel with its title, its text and 知道了, over a scrim that takes every tap. The
/// `AnnouncementWindow` sits on the root, which stays active; the panel is the window it shows and hides.
ObjectTemplate AnnouncementWindowTemplate();

}  // namespace Reelplot
