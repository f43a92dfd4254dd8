#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Marks the button of a story choice that needs an ad: it keeps its interactivity when the other choice buttons
/// are made non-interactable.
class AdChoiceButtonMarker : public Component {};

}  // namespace Reelplot
