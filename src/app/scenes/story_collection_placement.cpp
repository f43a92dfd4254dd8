/*
 * Builds two screens of the hub from templates and wires them to controllers that exist already.
 * The collections screen goes in only when the collection manager has content at the time of the
 * call; the chapter selection is then hidden behind it and reached through it. The announcement
 * gets a canvas of its own. Back keys go through one helper, and their priorities decide which
 * open screen is asked first.
 */
#include "app/scenes/story_collection_placement.h"

#include "app/scenes/main_menu_scene.h"
#include "app/templates/announcement_window_template.h"
#include "app/templates/story_collection_templates.h"
#include "app/widgets/widgets.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "menus/announcement_window.h"
#include "menus/chapter_select_controller.h"
#include "menus/story_collection_select_controller.h"
#include "progress/story_collection_manager.h"
#include "ui/common/back_button_handler.h"

namespace Reelplot {

namespace {

/// Under the dialogs, toasts and tips of the overlay canvas, above every screen of the hub.
constexpr int AnnouncementCanvasOrder = 850;
/// The innermost screens claim the back key first: the announcement, then the chapters, then the collections.
constexpr int AnnouncementBackKeyPriority = 60;
constexpr int ChapterSelectBackKeyPriority = 20;
constexpr int CollectionsBackKeyPriority = 10;

void LeaveToMainMenu() {
    Engine::SceneManager::Load(std::string(MainMenuSceneName));
}

BackButtonHandler& AddBackKey(GameObject& screen, const std::string& name, int priority) {
    BackButtonHandler& handler = screen.AddComponent<BackButtonHandler>();
    handler.listenerName = name;
    handler.priority = priority;
    return handler;
}

}  // namespace

// Call it once the collections are loaded: with no manager or an empty list it returns before
// touching anything, so the chapter selection stays as it was and gets no back key from here.
void PlaceStoryCollections(GameObject& chapterSelectCanvas, ChapterSelectController& selection) {
    StoryCollectionManager* collections = StoryCollectionManager::Instance();
    if (!collections || collections->GetAllCollections().empty())
        return;
    GameObject& screenObject = Instantiate(StoryCollectionScreenTemplate(), &chapterSelectCanvas);
    // The controller has to sit on the template's root, as the result is used without a null test.
    StoryCollectionSelectController& screen = *screenObject.GetComponent<StoryCollectionSelectController>();
    screen.chapterSelectPanel = selection.Object();
    screen.chapterSelectController = selection;
    screen.storyPlayer = selection.storyPlayer;
    // Below the chapter selection's own panels, which cover the whole canvas when they open.
    screenObject.SetAsFirstSibling();
    selection.Object().SetActive(false);

    if (Engine::Button* home = screen.homeButton.Get())
        home->onClick.Add(&screen, LeaveToMainMenu);
    AddBackKey(screenObject, "故事集", CollectionsBackKeyPriority).OnBackButtonPressed.Add(&screen, LeaveToMainMenu);
    // The callback holds a handle and tests it on each press, so it does nothing once the
    // controller is gone.
    const Handle<ChapterSelectController> chapters = selection;
    AddBackKey(selection.Object(), "选择章节", ChapterSelectBackKeyPriority)
        .OnBackButtonPressed.Add(&selection, [chapters] {
            // Chapters that were not opened from a collection have no screen to return to, so the
            // press does nothing here.
            if (chapters && chapters->IsFromCollection())
                chapters->OnHomeButtonClick();
        });
}

void PlaceAnnouncement() {
    GameObject& canvas = Widgets::MakeCanvas("AnnouncementCanvas", AnnouncementCanvasOrder);
    GameObject& root = Instantiate(AnnouncementWindowTemplate(), &canvas);
    AnnouncementWindow& window = *root.GetComponent<AnnouncementWindow>();
    GameObject* panel = window.windowPanel.Get();
    if (!panel)
        return;
    const Handle<AnnouncementWindow> shown = window;
    // The key listens on the panel rather than on the template's root; a window without a panel
    // gets no back key.
    AddBackKey(*panel, "公告", AnnouncementBackKeyPriority).OnBackButtonPressed.Add(&window, [shown] {
        if (shown)
            shown->CloseWindow();
    });
}

}  // namespace Reelplot
