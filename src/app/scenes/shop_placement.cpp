#include "app/scenes/shop_placement.h"

#include "app/scenes/battle_pass_placement.h"
#include "app/templates/round_button_parts.h"
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/hub_entry_row.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "economy/currency_recharge_panel_controller.h"
#include "economy/open_shop_button.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/single_instance.h"
#include "player/shop_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "progress/system_activation_manager.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_detail_view.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "shop/shop_view.h"
#include "ui/common/back_button_handler.h"
#include "ui/common/red_dot_indicator.h"
#include "ui/common/ui_panel_open_manager.h"
#include "ui/common/variable_change_notification_manager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr const char* ShopSystem = "商店";
constexpr const char* BattlePassSystem = "战令";
constexpr std::string_view ShopIcon = "UI/Shop/Shop";
constexpr std::string_view BattlePassIcon = "UI/Shop/Pass";
constexpr float DotSize = 24;
/// Over the other screens' back-key listeners: the shop covers them.
constexpr int BackKeyPriority = 100;

/// A red dot at the top right of a round button, shown while one of `events` is active.
void AddRedDot(GameObject& button, const std::vector<std::string>& events) {
    GameObject& dot = Child("RedDot", button);
    Place(dot, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {DotSize, DotSize});
    AddPanel(dot, Theme::danger, DotSize / 2, 0);
    dot.SetActive(false);
    ConstructionScope scope;
    RedDotIndicator& indicator = button.AddComponent<RedDotIndicator>();
    indicator.listenEvents = events;
    indicator.redDotObject = dot;
    indicator.showDebugLog = false;
}

/// Shows the objects while the system is on: as it is now, and from every switch on, the first included.
void FollowSystem(SystemActivationManager& systems, const char* systemName, std::vector<Handle<GameObject>> shown) {
    for (SystemConfig& system : systems.systemConfigs) {
        if (system.systemName != systemName)
            continue;
        for (const Handle<GameObject>& object : shown) {
            system.onSystemActivate.Add(object, [object] {
                if (object)
                    object->SetActive(true);
            });
            system.onSystemDeactivate.Add(object, [object] {
                if (object)
                    object->SetActive(false);
            });
            if (object)
                object->SetActive(systems.IsSystemActive(systemName));
        }
        return;
    }
}

/// The battle pass's own page over the shop, when it is placed.
void ShowBattlePassPage(const Handle<ShopController>& controller) {
    if (BattlePassPage* page = controller ? controller->battlePassPage.Get() : nullptr)
        page->Object().SetActive(true);
}

GameObject& PlaceHubEntries(GameObject& chapterSelectScreen, ShopController& controller,
                            SystemActivationManager& systems) {
    GameObject& row = HubEntryRow(chapterSelectScreen);
    const Handle<ShopController> shop(controller);
    const HubEntryButton shopEntry = AddHubEntryButton(row, "ShopButton", ShopIcon, "商店");
    {
        ConstructionScope scope;
        shopEntry.button.Object().AddComponent<OpenShopButton>().buttonIcon = &shopEntry.icon;
    }
    shopEntry.button.onClick.Add(&controller, &ShopController::OpenShop);
    AddRedDot(shopEntry.button.Object(), {std::string(ShopManager::PurchasableRedDot)});

    const HubEntryButton passEntry = AddHubEntryButton(row, "BattlePassButton", BattlePassIcon, "战令");
    passEntry.button.onClick.Add(&controller, &ShopController::OpenShopAndBattlePass);
    AddRedDot(passEntry.button.Object(),
              {std::string(ShopManager::BattlePassUnlockRedDot), std::string(ShopManager::PurchasableGoodsRedDot)});
    FollowSystem(systems, ShopSystem, {shopEntry.button.Object().Parent()});
    FollowSystem(systems, BattlePassSystem, {passEntry.button.Object().Parent()});
    return shopEntry.button.Object();
}

/// A round button at the right edge of the play screen, under the speed bar wherever that goes.
GameObject& PlayShopButton(StoryPlayerView& view, const PlacedVideoControls& controls, StoryPlayer* player) {
    const RoundButtonParts parts = MakeRoundButton(view.Object(), "OpenShopButton", ShopIcon, "商店");
    GameObject& object = parts.object;
    PlaceAtPlayEdge(object, Theme::spacingLarge + 104 + Theme::spacing);
    Button& button = object.AddComponent<Button>();
    {
        ConstructionScope scope;
        object.AddComponent<OpenShopButton>().buttonIcon = &parts.icon;
        if (controls.speedSelector)
            object.AddComponent<KeepClear>().controls = {controls.speedSelector};
    }
    if (player)
        button.onClick.Add(player, &StoryPlayer::OpenShop);
    return object;
}

/// The popups of changed variables (a bought item's 勇气 +1) stack from the top right corner, where the shop's gold bar
/// stands while the shop is open, and under it the category page's switch between its layouts: they come down under
/// both instead of covering the figure and the buttons.
void KeepVariableChangesUnderShopGold(const ShopController& controller, const ShopView& page) {
    const VariableChangeNotificationManager* popups = VariableChangeNotificationManager::Instance();
    RectTransform* stack = popups ? popups->notificationContainer.Get() : nullptr;
    KeepClear* clear = stack ? stack->Object().GetComponent<KeepClear>() : nullptr;
    if (!clear)
        return;
    if (controller.shopCurrencyBar)
        clear->controls.push_back(controller.shopCurrencyBar);
    if (GameObject* layouts = page.Object().FindChild("Layouts"))
        clear->controls.push_back(&layouts->Transform());
}

/// The card whose detail is open over the shop, if any: an opened card leaves for the top of the canvas.
ShopItemView* OpenedCard(const Handle<GameObject>& canvas) {
    if (!canvas)
        return nullptr;
    for (ShopItemView* card : canvas->GetComponentsInChildren<ShopItemView>())
        if (card->IsShowingDetail())
            return card;
    return nullptr;
}

/// The back key leaves the innermost screen of the shop first: an opened card, the item detail, then the battle
/// pass, then the category page, then the shop itself.
void HandleBackKey(GameObject& canvas, GameObject& panel, ShopController& controller, ShopView& page) {
    ConstructionScope scope;
    BackButtonHandler& handler = panel.AddComponent<BackButtonHandler>();
    handler.listenerName = "商店";
    handler.priority = BackKeyPriority;
    const Handle<ShopController> shop(controller);
    const Handle<ShopView> categoryPage(page);
    handler.OnBackButtonPressed.Add(&controller, [shop, categoryPage, surface = Handle<GameObject>(canvas)] {
        if (ShopItemView* card = OpenedCard(surface)) {
            card->CloseDetail();
        } else if (ShopItemDetailView* detail = SingleInstance<ShopItemDetailView>::Registered();
                   detail && detail->Object().ActiveInHierarchy()) {
            detail->Hide();
        } else if (BattlePassPage* pass = shop ? shop->battlePassPage.Get() : nullptr;
                   pass && pass->Object().ActiveSelf()) {
            pass->Close();
        } else if (categoryPage && categoryPage->Object().ActiveSelf()) {
            // Its close button also refreshes the zone it was opened from.
            if (Button* close = categoryPage->CloseButton())
                close->onClick.Raise();
            else
                categoryPage->ClosePage();
        } else if (shop) {
            shop->CloseShop();
        }
    });
}

/// Story nodes open the shop by these names: in play, through the story player, which pauses first.
void RegisterStoryPanels(ShopController& controller, StoryPlayer* player) {
    UIPanelOpenManager* panels = UIPanelOpenManager::Instance();
    if (!panels)
        return;
    auto shopPanel = std::make_shared<UIPanelConfig>();
    shopPanel->panelName = ShopSystem;
    shopPanel->panelDescription = "打开商店";
    if (player)
        shopPanel->onPanelOpen.AddBound(player, [player = Handle<StoryPlayer>(player)] {
            if (player)
                player->OpenShop();
        });
    auto passPanel = std::make_shared<UIPanelConfig>();
    passPanel->panelName = BattlePassSystem;
    passPanel->panelDescription = "打开商店和战令";
    passPanel->onPanelOpen.AddBound(&controller, [shop = Handle<ShopController>(controller)] {
        if (shop)
            shop->OpenShopAndBattlePass();
    });
    panels->panelConfigs.push_back(std::move(shopPanel));
    panels->panelConfigs.push_back(std::move(passPanel));
    panels->InitializePanelDictionary();
}

}  // namespace

void AddShopSystems(SystemActivationManager& systems) {
    for (const char* name : {ShopSystem, BattlePassSystem}) {
        SystemConfig& system = systems.systemConfigs.emplace_back();
        system.systemName = name;
        system.defaultActive = true;
    }
    systems.systemConfigs[systems.systemConfigs.size() - 2].systemDescription = "商店入口";
    systems.systemConfigs.back().systemDescription = "战令入口";
}

void PlaceShop(GameObject& chapterSelectScreen, StoryPlayerView& view, const PlacedVideoControls& controls,
               StoryPlayer* player, SystemActivationManager& systems) {
    // The scene is still being built, so nothing is active yet.
    GameObject* overlay = GameObject::Find("OverlayCanvas", true);
    GameObject& canvas = overlay ? *overlay : chapterSelectScreen;
    auto* recharge = canvas.GetComponentInChildren<CurrencyRechargePanelController>(true);
    const ShopPanelParts parts = BuildShopPanel(canvas, recharge);
    // Under the overlay's dialogs, toasts and the recharge panel that its currency bar opens.
    parts.controller.Object().SetAsFirstSibling();
    ShopController& controller = parts.controller;
    ShopView& page = parts.categoryPage;
    page.controller = controller;
    // The sample's themed category: 阿遥's items unlock with her trust.
    page.enableThemeView = true;
    page.themeCategory = "阿遥专题";
    page.themeValueKey = "信任";
    page.themeTiers = {
        {"初识", 0, 1, Theme::textPrimary}, {"相知", 2, 3, Theme::accent}, {"信赖", 4, 6, Theme::danger}};
    BuildShopFeaturedTile(parts.zoneRow.Object(), controller);
    // The battle pass's tile comes first in the row, and its page over the zones and the category page.
    PlaceBattlePassShowcase(parts.zoneRow.Object(), controller);
    PlaceBattlePassPage(parts.panel, controller, ShopTopBarHeight);
    BuildShopItemDetailView(parts.panel);

    Button& passButton =
        Widgets::MakeButton(parts.topBar, "ShopBattlePassButton", "战令", Widgets::ButtonStyle::Secondary);
    Place(passButton.Object(), {0, 0.5f}, {0, 0.5f}, {32 + 200 + Theme::spacing, 0}, {200, Theme::tapTarget});
    passButton.onClick.Add(&controller, [shop = Handle<ShopController>(controller)] { ShowBattlePassPage(shop); });
    HandleBackKey(canvas, parts.panel, controller, parts.categoryPage);
    KeepVariableChangesUnderShopGold(controller, page);

    PlaceHubEntries(chapterSelectScreen, controller, systems);
    GameObject& playButton = PlayShopButton(view, controls, player);
    FollowSystem(systems, ShopSystem, {&playButton});
    FollowSystem(systems, BattlePassSystem, {&passButton.Object()});

    if (player) {
        player->shopController = controller;
        if (ShopHandler* handler = player->shopHandler.Get())
            handler->shopController = controller;
    }
    RegisterStoryPanels(controller, player);
}

}  // namespace Reelplot
