#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The box in which the player types what to say to a story character, over a dimmed screen: the character's
/// avatar and the title, a multi-line field, a red hint, and "取消" and "确认".
ObjectTemplate TextInputDialogTemplate();

}  // namespace Reelplot
