#include "app/scenes/economy_placement.h"

#include "app/templates/currency_templates.h"
#include "app/templates/donation_templates.h"
#include "app/templates/sidebar_reward_template.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "economy/currency_manager.h"
#include "economy/currency_view.h"
#include "economy/donation_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_group.h"
#include "foundation/port.h"
#include "player/view/story_player_view.h"
#include "story/variable_ports.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// Where the hub's top bar holds its resources: right-aligned against the progress ring, the gold bar rightmost.
GameObject& ResourceStrip(GameObject& chapterSelectScreen) {
    GameObject* topBar = chapterSelectScreen.FindChild("TopBar");
    GameObject& bar = topBar ? *topBar : chapterSelectScreen;
    if (GameObject* strip = bar.FindChild("ResourceStrip"))
        return *strip;
    GameObject& strip = Child("ResourceStrip", bar);
    // The ring's panel ends 508 units from the right edge.
    Place(strip, {1, 1}, {1, 1}, {-532, -54}, {900, Theme::tapTarget});
    HorizontalLayoutGroup& layout = strip.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::spacing);
    layout.SetChildAlignment(TextAnchor::MiddleRight);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return strip;
}

/// In play, the bar rests top left and moves under the resident variables while they show. The story's handler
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
}

}  // namespace

void PlaceEconomy(GameObject& chapterSelectScreen, StoryPlayerView& view) {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        Port<GoldOwner>::Connect(*currency);
    DonationManager::Instance();  // Counts every ad from the start.

    GameObject* overlay = GameObject::Find("OverlayCanvas");
    GameObject& panels = overlay ? *overlay : chapterSelectScreen;
    CurrencyRechargePanelController& recharge = BuildRechargePanel(panels);
    BuildCurrencyPopup(panels);

    CurrencyView& hubBar = BuildCurrencyBar(ResourceStrip(chapterSelectScreen), "GoldBar", &recharge);
    hubBar.Object().SetAsLastSibling();
    PlaceStoryCurrencyBar(view, recharge);

    BuildDonationChip(chapterSelectScreen, BuildDonationPanel(panels));
    BuildSidebarReward(panels);
}

}  // namespace Reelplot
