/*
 * Adds three overlays to the in-play view: the newbie guide's configuration, the product showcase
 * and the variable panel. The two panels are built under the view's object and linked to the story
 * player through handles when there is one. Both the showcase and the variable button get a
 * KeepClear that lists the controls they must not cover, some of them looked up by name among the
 * view's children. Those controls therefore have to be placed earlier.
 */
#include "app/scenes/story_overlays_placement.h"

#include "app/templates/story_overlay_templates.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/play_edge_button.h"
#include "engine/base/run_state.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "foundation/port.h"
#include "menus/newbie_guide_manager.h"
#include "menus/product_showcase_controller.h"
#include "menus/product_showcase_view.h"
#include "menus/variable_view.h"
#include "player/story_player.h"
#include "player/video/skip_video_button.h"
#include "player/view/story_player_view.h"
#include "player/view/tip_view.h"
#include "shop/shop_item_view.h"
#include "ui/common/back_button_handler.h"

namespace Reelplot {

namespace {

/// The 商店 button's top, and below it the place of the 检查点 button, then the 变量 button.
constexpr float ShopButtonTop = Theme::spacingLarge + 104 + Theme::spacing;
// Two steps of one button and one gap each: the first passes the 商店 button, the second the place
// of the 检查点 button.
constexpr float VariableButtonTop = ShopButtonTop + 2 * (Theme::tapTarget + Theme::spacing);
/// Under the shop's back key, which covers everything in play.
constexpr int VariablePanelBackKeyPriority = 90;
/// Under the variable panel, which covers it.
constexpr int ShowcaseBackKeyPriority = 80;

// The guide managers live in the run state, not in the view, and are connected to the port
// together with their own life. The view receives only the icon template through its
// configuration.
void PlaceNewbieGuide(StoryPlayerView& view) {
    NewbieGuideManagers& guides = RunState<NewbieGuideManagers>();
    Port<NewbieGuideFactory>::Connect(&guides, guides.Life());
    NewbieGuideConfig config;
    config.guideTemplate = NewbieGuideIconTemplate();
    view.newbieGuideConfig = std::move(config);
}

// The player may be null: the panel, its back key and its controller are still made, but no story
// is given the controller. Without a showcase container, both the clearance and the back key are
// left out.
void PlaceShowcase(StoryPlayerView& view, StoryPlayer* player, const PlacedVideoControls& controls) {
    ProductShowcaseView& panel = BuildProductShowcasePanel(view.Object());
    // Under the tips, whose dialog dims the rest of the screen.
    if (TipView* tips = view.tipView.Get())
        panel.Object().SetSiblingIndex(tips->Object().SiblingIndex());
    // Where the screen is narrow the choices, the rewarded-ad and the skip buttons rise: the panel rises over them.
    if (GameObject* shown = panel.showcaseContainer.Get()) {
        ConstructionScope scope;
        KeepClear& clear = shown->AddComponent<KeepClear>();
        clear.way = KeepClear::Way::Up;
        if (RectTransform* choices = view.choicesContainer.Get())
            clear.rows = {choices};
        // Each obstacle is optional, and one that is absent is simply not listed.
        if (controls.skipButton)
            clear.controls.emplace_back(&controls.skipButton->Transform());
        // Found by its object name, so the rewarded-ad button must be in the view by now and keep
        // that name; otherwise the panel is not told to rise over it.
        if (GameObject* adButton = view.Object().FindChild("AdRewardedButton"))
            clear.controls.emplace_back(&adButton->Transform());
    }
    if (GameObject* shown = panel.showcaseContainer.Get()) {
        ConstructionScope scope;
        BackButtonHandler& back = shown->AddComponent<BackButtonHandler>();
        back.listenerName = "推荐商品";
        back.priority = ShowcaseBackKeyPriority;
        // Innermost first: a card opened into its detail goes back to the row, and only then the panel goes.
        back.OnBackButtonPressed.Add(&panel, [view = Handle<ProductShowcaseView>(&panel)] {
            if (!view)
                return;
            // The return ends the press at the first card found in detail, so one press undoes one
            // step: with a single card open, the first press closes it and the next hides the
            // showcase.
            for (const Handle<ShopItemView>& card : view->ProductItems())
                if (card && card->IsShowingDetail()) {
                    card->CloseDetail();
                    return;
                }
            view->HideShowcase();
        });
    }
    // The controller shares the panel's object. The player sees it only as a ProductShowcase, in a
    // handle that carries the controller's life.
    ProductShowcaseController& controller = panel.Object().AddComponent<ProductShowcaseController>();
    controller.showcaseView = panel;
    if (player)
        player->productShowcaseController = Handle<ProductShowcase>(&controller, controller.Life());
}

// Builds the round button first and the panel after it, then joins them: the button shows the
// panel, the back key hides it.
void PlaceVariablePanel(StoryPlayerView& view, StoryPlayer* player, const PlacedVideoControls& controls) {
    Button& entry =
        AddPlayEdgeButton(view.Object(), "VariablePanelButton", "UI/Common/Variables", "变量", VariableButtonTop);
    {
        ConstructionScope scope;
        // No way is set here, so the button moves in KeepClear's default direction, unlike the
        // showcase, which asks for Up.
        KeepClear& clear = entry.Object().AddComponent<KeepClear>();
        if (controls.speedSelector)
            clear.controls.emplace_back(controls.speedSelector);
        // Also found by name: without a shop in the view there is nothing to keep clear of, though
        // the button's top still leaves room for it.
        if (GameObject* shopButton = view.Object().FindChild("OpenShopButton"))
            clear.controls.emplace_back(&shopButton->Transform());
    }

    VariableView& panel = BuildVariablePanel(view.Object());
    if (player)
        panel.storyPlayer = Handle<RunningStory>(player, player->Life());
    entry.onClick.Add(&panel, [panel = Handle<VariableView>(&panel)] {
        if (panel)
            panel->Show();
    });
    ConstructionScope scope;
    BackButtonHandler& back = panel.Object().AddComponent<BackButtonHandler>();
    back.listenerName = "变量";
    back.priority = VariablePanelBackKeyPriority;
    // The lambda's handle is tested on each press, as in the button's callback above.
    back.OnBackButtonPressed.Add(&panel, [panel = Handle<VariableView>(&panel)] {
        if (panel)
            panel->Hide();
    });
}

}  // namespace

// A null player is accepted: the overlays are still built, only not linked to a story.
void PlaceStoryOverlays(StoryPlayerView& view, StoryPlayer* player, const PlacedVideoControls& controls) {
    PlaceNewbieGuide(view);
    PlaceShowcase(view, player, controls);
    PlaceVariablePanel(view, player, controls);
}

}  // namespace Reelplot
