#include "app/scenes/progress_placement.h"

#include "app/templates/progress_templates.h"
#include "app/templates/round_button_parts.h"
#include "app/templates/template_parts.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/resource_strip.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/port.h"
#include "menus/achievement_unlock_queue.h"
#include "menus/achievement_view.h"
#include "menus/memory_button.h"
#include "menus/memory_list_view.h"
#include "menus/memory_ui_controller.h"
#include "menus/simple_checkpoint_view.h"
#include "player/story_player.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/checkpoint_panel.h"
#include "player/view/notification_popup.h"
#include "player/view/story_player_view.h"
#include "progress/memory_manager.h"
#include "progress/memory_screen.h"
#include "ui/common/back_button_handler.h"

#include <functional>
#include <string>

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// Above the story, the menus and the overlay's panels, so that an unlock shows over whatever is open.
constexpr int AchievementPopupCanvasOrder = 950;
/// Over the in-play screen, where the checkpoint panel makes its confirm dialog.
constexpr int DialogCanvasOrder = 850;
/// Over the hub's and the story's own back-key listeners, under the shop's.
constexpr int BackKeyPriority = 90;
/// The two hub buttons stack in the corner above the resource strip, which drops under the ring on narrow screens.
constexpr float StackGap = 8;
constexpr float AchievementPopupTopInset = 150;

/// A round button whose glyph shows the pressed and disabled states: the 回忆 button waits for a first memory.
Button& RoundButton(GameObject& parent, const std::string& name, std::string_view icon, const std::string& label,
                    float side = Theme::tapTarget) {
    const RoundButtonParts parts = MakeRoundButton(parent, name, icon, label, side);
    Button& button = parts.object.AddComponent<Button>();
    button.SetTargetGraphic(&parts.icon);
    return button;
}

void OnBackKey(GameObject& panel, const std::string& name, std::function<void()> close) {
    BackButtonHandler& handler = panel.AddComponent<BackButtonHandler>();
    handler.listenerName = name;
    handler.priority = BackKeyPriority;
    handler.OnBackButtonPressed.Add(&panel, std::move(close));
}

/// The hub's top bar, where its round buttons go, ahead of the selection band that the screen lists last.
GameObject& TopBar(GameObject& chapterSelectScreen) {
    GameObject* bar = chapterSelectScreen.FindChild("TopBar");
    return bar ? *bar : chapterSelectScreen;
}

GameObject& Overlay(GameObject& fallback) {
    GameObject* overlay = GameObject::Find("OverlayCanvas", true);
    return overlay ? *overlay : fallback;
}

/// In play the unlock popups come down the middle of the screen at the moment that other notices come at the top: they
/// keep clear of those, and of the speed bar, which steps down under the variables where the screen is narrow.
void KeepUnlockPopupsClear(KeepClear& clear, const StoryPlayerView& view, RectTransform* speedSelector) {
    if (speedSelector)
        clear.controls.emplace_back(speedSelector);
    // The variables' bars, the popups of items gained, the checkpoint and memory notices and the battle pass's
    // experience: a chapter's end brings them all at once.
    if (RectTransform* bars = view.variableBarTopContainer.Get())
        clear.rows.emplace_back(bars);
    if (GameObject* items = GameObject::Find("ItemPopups", true))
        clear.rows.emplace_back(&items->Transform());
    if (const NotificationPopup* notices = view.aiThinkingPopupInScene.Get())
        if (GameObject* panel = notices->popupPanel.Get())
            clear.controls.emplace_back(&panel->Transform());
    if (GameObject* experience = GameObject::Find("BattlePassExpPopup", true))
        if (GameObject* panel = experience->FindChild("Panel"))
            clear.controls.emplace_back(&panel->Transform());
}

void PlaceAchievements(GameObject& chapterSelectScreen, const StoryPlayerView& playView, RectTransform* speedSelector) {
    AchievementView& view = BuildAchievementPanel(Overlay(chapterSelectScreen));
    // Under the overlay's dialogs and toasts, which the tip of a claimed reward uses.
    view.Object().SetAsFirstSibling();
    const Handle<AchievementView> panel(view);
    OnBackKey(*view.rootPanel, "成就", [panel] {
        if (panel)
            panel->Hide();
    });
    Button& entry =
        RoundButton(TopBar(chapterSelectScreen), "AchievementButton", "UI/Menus/Achievement", "成就", HubDiscSide);
    Place(entry.Object(), {1, 1}, {1, 1}, {-HubCornerMargin, -StackGap}, {HubDiscSide, HubDiscSide});
    entry.onClick.Add(&view, &AchievementView::Show);

    GameObject& canvas = Widgets::MakeCanvas("AchievementPopupCanvas", AchievementPopupCanvasOrder);
    // The popups come down to just under the top row of controls (the in-play variables and speed bar, the hub's
    // title), which they would otherwise cover, in a column of their own width, so that only what lies in their way
    // moves them.
    GameObject& area = Child("Popups", canvas);
    RectTransform& column = area.Transform();
    column.SetAnchors({0.5f, 0}, {0.5f, 1});
    column.SetSizeDelta({AchievementUnlockPopupSize.x, -AchievementPopupTopInset});
    column.SetAnchoredPosition({0, -AchievementPopupTopInset / 2});
    KeepUnlockPopupsClear(area.AddComponent<KeepClear>(), playView, speedSelector);
    AchievementUnlockQueue& queue = GameObject::Create("AchievementUnlockQueue").AddComponent<AchievementUnlockQueue>();
    queue.unlockViewTemplate = AchievementUnlockPopupTemplate();
    queue.parentCanvas = area.Transform();
}

/// A replay chosen on the hub plays on the in-play screen, which the hub would cover; closing the memory screen
/// with no story playing hands the player back to the hub.
void FollowReplays(MemoryUIController& controller, StoryPlayer* player) {
    if (MemoryListView* list = controller.memoryListView.Get())
        list->OnMemorySelected.Add(&controller, [](std::string) {
            if (ChapterSelectScreen* hub = Port<ChapterSelectScreen>::Get(); hub && hub->IsSelectionActive())
                hub->ScreenObject().SetActive(false);
        });
    const Handle<StoryPlayer> story(player);
    const auto backToHub = [story] {
        ChapterSelectScreen* hub = Port<ChapterSelectScreen>::Get();
        if (hub && !hub->IsSelectionActive() && !(story && story->Object().ActiveSelf()))
            hub->ScreenObject().SetActive(true);
    };
    if (Button* close = controller.closeButton.Get())
        close->onClick.Add(&controller, backToHub);
    OnBackKey(*controller.memorySystemRoot, "回忆", [backToHub] {
        if (MemoryManager* memories = MemoryManager::Instance())
            memories->HideMemoryUI();
        backToHub();
    });
}

void PlaceMemories(GameObject& chapterSelectScreen, StoryPlayer* player) {
    MemoryUIController& controller = BuildMemoryScreen(Overlay(chapterSelectScreen));
    controller.Object().SetAsFirstSibling();
    Port<MemoryScreen>::Connect(controller);
    FollowReplays(controller, player);
    Button& entry = RoundButton(TopBar(chapterSelectScreen), "MemoryButton", "UI/Common/Memory", "回忆", HubDiscSide);
    Place(entry.Object(), {1, 1}, {1, 1}, {-HubCornerMargin, -(StackGap * 2 + HubDiscSide)},
          {HubDiscSide, HubDiscSide});
    entry.Object().AddComponent<MemoryButton>();
    entry.Object().AddComponent<KeepClear>().rows = {&HubResourceStrip(chapterSelectScreen).Transform()};
}

void PlaceCheckpoints(StoryPlayerView& view, const PlacedVideoControls& controls, StoryPlayer* player) {
    Widgets::MakeCanvas(std::string(SimpleCheckpointView::DialogCanvasName), DialogCanvasOrder);
    GameObject& playScreen = view.Object();
    Button& entry = RoundButton(playScreen, "CheckpointButton", "UI/Menus/Checkpoint", "检查点");
    // Under the 商店 button, which sits under the speed bar.
    const float top = Theme::spacingLarge + 104 + Theme::spacing + Theme::tapTarget + Theme::spacing;
    PlaceAtPlayEdge(entry.Object(), top);
    KeepClear& clear = entry.Object().AddComponent<KeepClear>();
    if (controls.speedSelector)
        clear.controls.push_back(controls.speedSelector);
    if (GameObject* shop = playScreen.FindChild("OpenShopButton"))
        clear.controls.push_back(&shop->Transform());

    // Over every other part of the in-play screen, the buttons at its edge included.
    SimpleCheckpointView& panel = BuildCheckpointPanel(playScreen);
    view.checkpointView = panel.Object();
    if (player) {
        player->checkpointView = panel.Object();
        player->simpleCheckpointView = CheckpointPanelOf(panel.Object());
        panel._storyPlayer = player;
    }
    const Handle<StoryPlayerView> screen(view);
    entry.onClick.Add(&view, [screen] {
        if (screen && !screen->IsCheckpointViewActive())
            screen->ShowCheckpointView();
    });
    OnBackKey(panel.Object(), "检查点", [screen] {
        if (screen)
            screen->HideCheckpointView();
    });
}

}  // namespace

void PlaceProgressScreens(GameObject& chapterSelectScreen, StoryPlayerView& view, const PlacedVideoControls& controls,
                          StoryPlayer* player) {
    ConstructionScope scope;
    PlaceAchievements(chapterSelectScreen, view, controls.speedSelector);
    PlaceMemories(chapterSelectScreen, player);
    PlaceCheckpoints(view, controls, player);
}

}  // namespace Reelplot
