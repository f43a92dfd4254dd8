#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class SignInSystemManager;

/// The sign-in panel over a dimmed screen, hidden until opened: the days in a calendar grid, today's line and its
/// reward, and the close button. Gives the manager its panel references, its days and its default look.
void BuildSignInPanel(GameObject& overlay, SignInSystemManager& manager, int days);

}  // namespace Reelplot
