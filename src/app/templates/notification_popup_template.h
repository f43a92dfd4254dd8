#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class NotificationPopup;

/// The notice of checkpoints and memories, and the thinking notice: a small panel at the top of the screen with an
/// icon, a spinner and a line. Its object stays active whatever screen is up, so that it hears every notice.
NotificationPopup& BuildNotificationPopup(GameObject& parent);

}  // namespace Reelplot
