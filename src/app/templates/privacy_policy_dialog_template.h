#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class PrivacyPolicyDialog;

/// The privacy dialog over a dimmed screen that takes every tap: a centred panel with the title, the scrolling
/// text, links to the two documents, and reject and agree. Built on `canvas`, whose top it covers.
PrivacyPolicyDialog& BuildPrivacyPolicyDialog(GameObject& canvas);

}  // namespace Reelplot
