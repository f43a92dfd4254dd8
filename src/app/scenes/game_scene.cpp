#include "app/scenes/game_scene.h"

#include "app/scenes/ad_network_placement.h"
#include "app/scenes/ad_placement.h"
#include "app/scenes/ai_dialog_placement.h"
#include "app/scenes/battle_pass_placement.h"
#include "app/scenes/danmaku_network_placement.h"
#include "app/scenes/danmaku_placement.h"
#include "app/scenes/development_overlays.h"
#include "app/scenes/economy_placement.h"
#include "app/scenes/hack_placement.h"
#include "app/scenes/inventory_placement.h"
#include "app/scenes/log_placement.h"
#include "app/scenes/menu_screens.h"
#include "app/scenes/progress_placement.h"
#include "app/scenes/reward_placement.h"
#include "app/scenes/shop_manager_placement.h"
#include "app/scenes/shop_placement.h"
#include "app/scenes/stamina_placement.h"
#include "app/scenes/story_ads_placement.h"
#include "app/scenes/story_collection_placement.h"
#include "app/scenes/story_overlays_placement.h"
#include "app/scenes/task_list_placement.h"
#include "app/templates/common_templates.h"
#include "app/templates/dialog_popup_template.h"
#include "app/templates/hack_templates.h"
#include "app/templates/hub_templates.h"
#include "app/templates/notification_popup_template.h"
#include "app/templates/story_player_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/text_input_dialog_template.h"
#include "app/templates/tip_view_template.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "app/window_display_control.h"
#include "engine/base/launch_options.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/debug_console.h"
#include "foundation/display_settings.h"
#include "menus/chapter_select_controller.h"
#include "menus/store_damage_notice.h"
#include "player/hack/hack_ui_manager.h"
#include "player/story_player.h"
#include "player/video/skip_video_button.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/notification_popup.h"
#include "player/view/story_player_view.h"
#include "player/view/tip_view.h"
#include "progress/achievement_manager.h"
#include "progress/game_managers.h"
#include "progress/memory_manager.h"
#include "progress/system_activation_manager.h"
#include "ui/common/back_button_manager.h"
#include "ui/common/button_sound_effect.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"
#include "ui/common/ui_panel_open_manager.h"
#include "ui/common/variable_change_notification_manager.h"

#include <algorithm>
#include <vector>

namespace Reelplot {

using namespace Engine;

namespace {

/// The services that every other manager leans on come up first.
void PlaceFoundationManagers() {
    PlaceLogManager();
    GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
    GameObject::Create("DataAnalyticsManager").AddComponent<DataAnalyticsManager>();
    GameObject::Create("UserSessionTracker").AddComponent<UserSessionTracker>();
    // The display settings reach the window through it as they come up.
    GameObject::Create("WindowDisplayControl").AddComponent<WindowDisplayControl>();
    GameObject::Create("FrameRateManager").AddComponent<FrameRateManager>();
    GameObject::Create("ResolutionScaleManager").AddComponent<ResolutionScaleManager>();
}

constexpr float ToastRowAboveMiddle = 120;

/// Toasts, dialogs and tips go on the topmost overlay, over every screen of the story.
void PlaceCommonServices() {
    RegisterCommonTemplates();
    GameObject& overlay = Widgets::MakeCanvas("OverlayCanvas", 900);
    Canvas* canvas = overlay.GetComponent<Canvas>();

    ToastManager& toasts = GameObject::Create("ToastManager").AddComponent<ToastManager>();
    toasts.toastPrefab = ToastTemplate();
    toasts.targetCanvas = canvas;
    // Above the middle of the screen, stacking downwards: low down they would cover the dialogue box, the choices and
    // the AI dialog's answer field; at the top, the variables, the speed bar and the popups that come there, and the
    // titles of the windows opened over a screen.
    RectTransform& toastRow = GameObject::Create("ToastContainer", &overlay).Transform();
    toastRow.SetAnchors({0, 0.5f}, {1, 0.5f});
    toastRow.SetPivot({0.5f, 0});
    toastRow.SetAnchoredPosition({0, ToastRowAboveMiddle});
    toastRow.SetSizeDelta({0, 100});
    toasts.container = &toastRow;

    UIManager& dialogs = GameObject::Create("UIManager").AddComponent<UIManager>();
    dialogs.overlayCanvas = canvas;
    dialogs.commonDialogPrefab = CommonDialogTemplate();
    dialogs.commonTipPrefab = CommonTipTemplate();

    GameObject::Create("UIPanelOpenManager").AddComponent<UIPanelOpenManager>();
    GameObject::Create("BackButtonManager").AddComponent<BackButtonManager>();
    GameObject::Create("ButtonSoundEffect").AddComponent<ButtonSoundEffect>();
    GameObject::Create("VariableChangeNotificationManager")
        .AddComponent<VariableChangeNotificationManager>()
        .notificationPrefab = VariableChangePopupTemplate();
    Instantiate(NetworkStatusTemplate());
}

/// Above every screen, as the popups of changed variables were on a canvas of their own.
constexpr int VariableChangeCanvasOrder = 32700;

/// The popups of changed variables stack down from the top right, under the speed bar wherever that sits.
void PlaceVariableChangeStack(RectTransform& speedSelector) {
    VariableChangeNotificationManager* manager = VariableChangeNotificationManager::Instance();
    if (!manager)
        return;
    GameObject& canvas = Widgets::MakeCanvas("VariableChangeCanvas", VariableChangeCanvasOrder);
    GameObject& stack = GameObject::Create("VariableChangeStack", &canvas);
    TemplateParts::Place(stack, {1, 1}, {1, 1}, {0, 0}, {560, 900});
    stack.AddComponent<KeepClear>().controls = {&speedSelector};
    manager->notificationContainer = &stack.Transform();
}

/// The round buttons down the in-play screen's right edge, from the top. Each rests at the column's top and keeps clear
/// of every shown one above it, whose places move with the speed bar and the screen's shape: a button switched off
/// (商店 in the dark) leaves no empty slot, and a button not placed is left out.
void StackPlayEdgeButtons(GameObject& playScreen, RectTransform* speedSelector) {
    // The tip's button, with its callout, stands under the speed bar, which moves down on a narrow screen.
    if (GameObject* tip = playScreen.FindChild("TipView/TipCorner"); tip && speedSelector)
        tip->AddComponent<KeepClear>().controls = {speedSelector};
    std::vector<Engine::Handle<RectTransform>> above;
    for (const char* path : {"OpenShopButton", "CheckpointButton", "VariablePanelButton",
                             "DanmakuControls/DanmakuButton", "DanmakuControls/DanmakuSwitch"}) {
        GameObject* button = playScreen.FindChild(path);
        if (!button)
            continue;
        KeepClear* clear = button->GetComponent<KeepClear>();
        if (!clear)
            clear = &button->AddComponent<KeepClear>();
        // One step of the column apart, under whatever shows above.
        clear->gap = Theme::spacing;
        RectTransform& place = button->Transform();
        if (!above.empty())
            place.SetAnchoredPosition({place.AnchoredPosition().x, above.front()->AnchoredPosition().y});
        for (const Engine::Handle<RectTransform>& higher : above)
            if (std::ranges::find(clear->controls, higher) == clear->controls.end())
                clear->controls.push_back(higher);
        above.emplace_back(&button->Transform());
    }
    // Where the screen is short (20:9) the column reaches down to the rewarded-ad and skip buttons, which step left of
    // it (each also keeps its own way up over the choices).
    if (above.empty())
        return;
    for (const char* name : {"AdRewardedButton", "SkipVideoButton"})
        if (GameObject* button = playScreen.FindChild(name)) {
            KeepClear& clear = KeepClear::Of(*button, KeepClear::Way::Left);
            clear.controls.insert(clear.controls.end(), above.begin(), above.end());
        }
    // The battle pass's experience comes at the top right, where the column stands in play: it steps left of it.
    if (GameObject* experience = GameObject::Find("BattlePassExpPopup", true)) {
        KeepClear& clear = experience->AddComponent<KeepClear>();
        clear.way = KeepClear::Way::Left;
        clear.controls = above;
    }
}

/// The popups of items gained stand at the top left, which the variables' bars reach where the screen is narrow (4:3,
/// portrait): they come under the bars.
void KeepItemPopupsClear(const StoryPlayerView& view) {
    GameObject* items = GameObject::Find("ItemPopups", true);
    RectTransform* bars = view.variableBarTopContainer.Get();
    if (items && bars)
        items->AddComponent<KeepClear>().rows = {bars};
}

/// The row of a card node stands across the middle of the picture, which the variables' bars at the top reach where the
/// screen is not tall (the lane's cards under the wind's warmth and lamp oil): the row comes down under them.
void KeepCardsClear(const StoryPlayerView& view) {
    Engine::ScrollRect* cards = view.cardScrollView.Get();
    RectTransform* bars = view.variableBarTopContainer.Get();
    if (cards && bars)
        cards->Object().AddComponent<KeepClear>().rows = {bars};
}

/// The in-play screen's tips, dialogue box and text input, and the notices on a canvas of their own.
void PlaceDialogueAndNotices(StoryPlayerView& view, const PlacedVideoControls& controls) {
    // The tips come last on the in-play screen: their dialog dims the rest of it, the video controls included.
    view.tipView = &BuildTipView(view.Object());
    std::vector<Engine::Handle<RectTransform>> atRight;
    if (GameObject* adButton = view.Object().FindChild("AdRewardedButton"))
        atRight.emplace_back(&adButton->Transform());
    if (controls.skipButton)
        atRight.emplace_back(&controls.skipButton->Transform());
    // The comment bar opens low at the left, where the box stands on a wide screen: the box rises over it.
    std::vector<Engine::Handle<RectTransform>> below;
    if (GameObject* commentBar = view.Object().FindChild("DanmakuControls/DanmakuInputBar"))
        below.emplace_back(&commentBar->Transform());
    view.dialogPopupPrefab = DialogPopupTemplate(view.variableBarBottomContainer, std::move(atRight), std::move(below));
    // The text input covers the whole screen, not only the picture that the dialogue box follows.
    view.aiInputDialogPrefab = TextInputDialogTemplate();
    view.aiInputDialogParent = &view.Object().Transform();
    // On a canvas of its own that is never switched off, so that it hears every checkpoint and memory.
    NotificationPopup& notices = BuildNotificationPopup(Widgets::MakeCanvas("NotificationCanvas", 800));
    view.aiThinkingPopupInScene = &notices;
    if (GameObject* panel = notices.popupPanel.Get())
        panel->AddComponent<KeepClear>().controls = {controls.speedSelector};
    // Choices that would meet a dialogue box on screen, or a variable bar at the bottom (in portrait the bars stand
    // where the choices rest), rise above it.
    if (RectTransform* choices = view.choicesContainer.Get(); choices && view.dialogPopupParent) {
        KeepClear& overDialogue = choices->Object().AddComponent<KeepClear>();
        overDialogue.way = KeepClear::Way::Up;
        overDialogue.rows = {view.dialogPopupParent};
        if (RectTransform* bars = view.variableBarBottomContainer.Get())
            overDialogue.rows.emplace_back(bars);
        // The parent holds boxes, and each box its panel; the strip holds bars, and each bar its label over its
        // track, which span it.
        overDialogue.depth = 2;
    }
}

/// What is laid over the in-play screen once everything is on it: the controls kept clear of each other, and the
/// panels that must cover what was placed after them brought to the top.
void SettleScreenLayers(StoryPlayerView& view, GameObject& hub, HackUIManager& hackScreen,
                        const PlacedVideoControls& controls) {
    StackPlayEdgeButtons(view.Object(), controls.speedSelector);
    KeepHackPanelClear(hackScreen, view.Object(), controls.speedSelector);
    KeepItemPopupsClear(view);
    KeepCardsClear(view);
    // The tip's dialog dims the whole in-play screen, the buttons placed on it after the tips included: it leaves the
    // tips' layer, whose button must stay under the panels, for the top of the screen. Only the checkpoint panel, which
    // covers everything, comes over it.
    if (const TipView* tips = view.tipView.Get())
        if (GameObject* dialog = tips->tipDialog.Get()) {
            dialog->SetParent(&view.Object(), false);
            dialog->SetAsLastSibling();
        }
    // The checkpoint panel covers the whole in-play screen, whatever was placed on it after.
    if (GameObject* checkpoints = view.checkpointView.Get())
        checkpoints->SetAsLastSibling();
    // The VIP panel covers the whole chapter selection when it opens, whatever was placed on it after.
    if (GameObject* vip = hub.FindChild("VIPPanel"))
        vip->SetAsLastSibling();
}

/// The game's managers and its two screens, which the start-up switches between: the chapter selection (the hub) with
/// its panels, and the story player with its in-play screen, which starts hidden. Each screen's parts are placed in
/// the order they are drawn, lowest first.
void PlaceGameScreens() {
    GameObject& chapterSelector = Widgets::MakeCanvas("ChapterSelectCanvas", 10);
    GameObject& storyPlayer = Widgets::MakeCanvas("StoryPlayerCanvas", 0);
    storyPlayer.SetActive(false);

    // ---- The managers: rewards, the shop, progress, and the switches of the systems ----
    ConnectRewardServices();
    PlaceShopManager();
    GameManagers& managers = GameObject::Create("GameManagers").AddComponent<GameManagers>();
    managers.chapterSelectorPanel = chapterSelector;
    managers.storyPlayerPanel = storyPlayer;
    GameObject::Create("AchievementManager").AddComponent<AchievementManager>();
    MemoryManager& memories = GameObject::Create("MemoryManager").AddComponent<MemoryManager>();
    SystemActivationManager& systems =
        GameObject::Create("SystemActivationManager").AddComponent<SystemActivationManager>();
    // The scene holds the switches back until it is built, so the shop's systems come up with these.
    AddShopSystems(systems);

    // ---- The hub: chapters, story collections and announcement, backpack, rewards ----
    ChapterSelectController& selection = PlaceMenuScreens(chapterSelector, storyPlayer);
    GameObject& hub = selection.Object();
    PlaceStoryCollections(chapterSelector, selection);
    PlaceInventory(hub);
    PlaceRewardScreens(hub);

    // ---- The in-play screen: the view, the video controls, ads, bullet comments, tasks, dialogue ----
    StoryPlayerView& view = BuildStoryPlayerView(storyPlayer);
    view.chapterSelectController = Handle<ChapterSelectScreen>(&selection, selection.Life());
    StoryPlayer& player = PlaceStoryPlayer(storyPlayer, memories, &view);
    player.chapterSelectController = selection;
    const PlacedVideoControls controls = PlaceVideoControls(view.Object());
    PlaceVariableChangeStack(*controls.speedSelector);
    PlaceRewardedAdButton(view.Object(), controls);
    PlaceDanmaku(view, controls);
    // Under the dialogue and the tips, which dim what is below them.
    PlaceTaskList(view, player, *controls.speedSelector);
    PlaceStamina(hub);
    PlaceDialogueAndNotices(view, controls);
    // The lock-cracking game, over the clip and its controls; the story player hands it to the hack handler.
    HackUIManager& hackScreen = BuildHackScreen(storyPlayer);
    player.hackUIManagerInScene = hackScreen;

    // ---- On both screens: currency and donations, the battle pass, the shop, progress, overlays ----
    PlaceEconomy(hub, view);
    // Only on the hub: in play the corner belongs to the skip and rewarded-ad buttons.
    PlaceAdCountHint(chapterSelector, hub);
    PlaceBattlePassExpPopup(hub, *controls.speedSelector);
    PlaceShop(hub, view, controls, &player, systems);
    PlaceProgressScreens(hub, view, controls, &player);
    // The newbie guide, the product showcase and the variable panel.
    PlaceStoryOverlays(view, &player, controls);

    SettleScreenLayers(view, hub, hackScreen, controls);
}

}  // namespace

void BuildGameScene() {
    PlaceFoundationManagers();
    PlaceCommonServices();
    PlaceGameScreens();
    // ---- Ad network and privacy consent ----
    PlaceAdNetwork();
    // ---- Ads ----
    PlaceAdManager();
    // ---- Bullet comments: the service client and the filter ----
    PlaceDanmakuNetwork();
    // ---- AI dialog ----
    PlaceAIDialogService();
    // ---- Story collections and announcement ----
    PlaceAnnouncement();
    GameObject::Create("StoreDamageNotice").AddComponent<StoreDamageNotice>();
    if (Launch().development)
        PlaceDevelopmentOverlays(DebugConsole::CreateForDevelopmentBuild());
}

}  // namespace Reelplot
