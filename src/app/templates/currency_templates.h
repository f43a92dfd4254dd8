#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

class CurrencyPopupView;
class CurrencyRechargePanelController;
class CurrencyView;

/// The gold bar: a translucent pill with the coin, the balance and a "+" that opens the recharge panel.
CurrencyView& BuildCurrencyBar(GameObject& parent, const std::string& name, CurrencyRechargePanelController* recharge);

/// The "+N" of a gain, scaled in over the middle of the screen, whose coin then flies to the bar.
CurrencyPopupView& BuildCurrencyPopup(GameObject& canvas);

/// The recharge panel, centred and hidden until the bar's "+" opens it: the offers, the ad entry and 关闭.
CurrencyRechargePanelController& BuildRechargePanel(GameObject& canvas);

}  // namespace Reelplot
