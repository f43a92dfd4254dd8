#include "app/scenes/battle_pass_placement.h"
#include "app/templates/battle_pass_templates.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/resource_strip.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "shop/battle_pass_exp_notification_popup.h"

namespace Reelplot {

namespace {

/// Above the story, the hub and the shop panel; it takes no taps.
constexpr int ExpPopupCanvasOrder = 950;

}  // namespace

void PlaceBattlePassExpPopup(GameObject& chapterSelectScreen, RectTransform& speedSelector) {
    GameObject& canvas = Widgets::MakeCanvas("BattlePassExpCanvas", ExpPopupCanvasOrder);
    UI::BattlePassExpNotificationPopup& popup = BuildBattlePassExpPopup(canvas);
    KeepClear& clear = popup.Object().AddComponent<KeepClear>();
    clear.controls = {&speedSelector, &HubResourceStrip(chapterSelectScreen).Transform()};
    // The popups of changed variables and of items gained come with the same effects, beside or over it; in play the
    // variables' bars stand where it steps left of the buttons at the right edge (4:3, portrait).
    for (const char* popups : {"VariableChangeStack", "ItemPopups", "VariableBarTop"})
        if (GameObject* row = GameObject::Find(popups, true))
            clear.rows.emplace_back(&row->Transform());
}

}  // namespace Reelplot
