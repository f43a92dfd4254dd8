#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class DonationView;

/// The donation total as a small pill (a heart and "已捐…元") that opens `panel` when tapped.
DonationView& BuildDonationChip(GameObject& parent, GameObject& panel);

/// The donation panel, centred and hidden: the total, the three ads that add to it, and 关闭.
GameObject& BuildDonationPanel(GameObject& canvas);

}  // namespace Reelplot
