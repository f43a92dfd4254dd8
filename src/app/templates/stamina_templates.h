#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StaminaDisplayView;

/// The offer of the stamina regained while the game was closed: a centred panel that pops in over a dimmed screen,
/// with the amount, how long the player was away, and the claim and close buttons.
ObjectTemplate OfflineStaminaClaimViewTemplate();
/// Registers the offer under the built-in path that the stamina manager falls back on.
void RegisterStaminaTemplates();

/// The stamina as an icon, "current/maximum" and a thin bar, for the hub's resource strip.
StaminaDisplayView& BuildStaminaDisplay(GameObject& parent);

}  // namespace Reelplot
