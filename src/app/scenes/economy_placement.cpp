#include "app/scenes/economy_placement.h"

#include "app/templates/currency_templates.h"
#include "app/templates/donation_templates.h"
#include "app/templates/sidebar_reward_template.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/resource_strip.h"
#include "economy/currency_manager.h"
#include "economy/currency_view.h"
#include "economy/donation_manager.h"
#include "economy/donation_view.h"
#include "engine/scene/rect_transform.h"
#include "foundation/port.h"
#include "player/video/video_speed_controller.h"
#include "player/view/notification_popup.h"
#include "player/view/story_player_view.h"
#include "story/variable_ports.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// In play, the bar rests top left and moves under the resident variables while they show, under the speed bar
/// where that comes to the left too (portrait), and under a checkpoint's notice. The story's handler
/// finds it by its tag below the in-play screen and shows or collapses it per node.
void PlaceStoryCurrencyBar(StoryPlayerView& view, CurrencyRechargePanelController& recharge) {
    CurrencyView& bar = BuildCurrencyBar(view.Object(), "StoryCurrencyView", &recharge);
    bar.Object().SetTag("StoryCurrencyView");
    bar.SetStoryCurrencyBarCollapsed(true);  // Until a node asks for it.
    Place(bar.Object(), {0, 1}, {0, 1}, {32, -32}, bar.Transform().SizeDelta());
    KeepClear& keepClear = bar.Object().AddComponent<KeepClear>();
    for (RectTransform* row : {view.HorReVariableContainer.Get(), view.VerReVariableContainer.Get()})
        if (row && row->Object().ChildCount() > 0)
            keepClear.rows.push_back(&row->Object().Child(0).Transform());
    if (auto* speed = view.Object().GetComponentInChildren<VideoSpeedController>(true))
        keepClear.controls.push_back(&speed->Transform());
    // A checkpoint's notice comes to the top left too. While a checkpoint loads, the variables are gone and the bar
    // of the node left behind stays until the next node hides it: it goes under the notice, not over it.
    if (const NotificationPopup* notices = view.aiThinkingPopupInScene.Get(); notices && notices->popupPanel)
        keepClear.controls.push_back(&notices->popupPanel->Transform());
}

}  // namespace

void PlaceEconomy(GameObject& chapterSelectScreen, StoryPlayerView& view) {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        Port<GoldOwner>::Connect(*currency);
    DonationManager::Instance();  // Counts every ad from the start.

    // The scene is still being built, so nothing is active yet.
    GameObject* overlay = GameObject::Find("OverlayCanvas", true);
    GameObject& panels = overlay ? *overlay : chapterSelectScreen;
    CurrencyRechargePanelController& recharge = BuildRechargePanel(panels);
    BuildCurrencyPopup(panels);

    GameObject& strip = HubResourceStrip(chapterSelectScreen);
    CurrencyView& hubBar = BuildCurrencyBar(strip, "GoldBar", &recharge);
    AddToResourceStrip(strip, hubBar.Object(), ResourceStripSlot::Gold, hubBar.Transform().SizeDelta().x);
    PlaceStoryCurrencyBar(view, recharge);

    // Bottom right, rising over the continue band where the screen is too narrow for both side by side.
    DonationView& donation = BuildDonationChip(chapterSelectScreen, BuildDonationPanel(panels));
    if (GameObject* continueBand = chapterSelectScreen.FindChild("Selection")) {
        // Under the band in drawing order, which stays the screen's last word: the chapter it continues.
        donation.Object().SetSiblingIndex(continueBand->SiblingIndex());
        KeepClear& keepClear = donation.Object().AddComponent<KeepClear>();
        keepClear.way = KeepClear::Way::Up;
        keepClear.controls = {&continueBand->Transform()};
    }
    BuildSidebarReward(panels);
}

}  // namespace Reelplot
