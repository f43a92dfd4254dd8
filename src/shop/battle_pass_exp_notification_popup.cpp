#include "shop/battle_pass_exp_notification_popup.h"

namespace Reelplot::UI {

void BattlePassExpNotificationPopup::Awake() {}
void BattlePassExpNotificationPopup::Start() {}
void BattlePassExpNotificationPopup::OnDestroy() {}

}  // namespace Reelplot::UI
