#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

// The scene content of the common UI services: what the scene builder gives their managers. Each template's root
// carries the component its manager expects. Sizes are units of the 1920 x 1080 reference canvas.

/// A toast: a translucent rounded panel that fits its text.
ObjectTemplate ToastTemplate();
/// The common dialog over a dimmed screen: title, message, an ad badge on the confirm button, confirm and cancel.
/// Its text group is 206 high and its button group 134 in a window of 812 while the texts are short.
ObjectTemplate CommonDialogTemplate();
/// A one-line tip near the top of the screen.
ObjectTemplate CommonTipTemplate();
/// The popup of a variable's change, to stack at the top right of the screen.
ObjectTemplate VariableChangePopupTemplate();
/// The waiting screen shown while the network cannot be reached; a canvas of its own above everything.
ObjectTemplate NetworkStatusTemplate();

/// Makes the templates that are looked up by resource path findable there: the variable popup at
/// "Prefab/UI/NotionPrefab".
void RegisterCommonTemplates();

}  // namespace Reelplot
