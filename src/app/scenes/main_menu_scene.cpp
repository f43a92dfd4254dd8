/*
 * Builds the title menu scene: the log and back-key managers first, then a canvas with the menu
 * document and its controller, then the splash on a higher canvas. Product name, backdrop clip and
 * splash duration come from the current scene's settings. The back key goes through the
 * controller's own handlers, so it takes the same path as a click.
 */
#include "app/scenes/main_menu_scene.h"

#include "app/scene_settings.h"
#include "app/scenes/log_placement.h"
#include "app/templates/main_menu_templates.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_element.h"
#include "menus/extra_startup_splash.h"
#include "menus/main_menu_controller.h"
#include "ui/common/back_button_handler.h"
#include "ui/common/back_button_manager.h"

namespace Reelplot {

namespace {

/// Over the menu, under the boot splash.
constexpr int SplashCanvasOrder = 500;

// A missing field and a value that is not a string both give an empty string, so callers need no
// null check.
std::string TextSetting(const std::string& component, const std::string& field) {
    const Engine::Json* value = CurrentSceneSettings().Field(component, field);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

/// The back key closes an open panel, and quits from the menu itself, as 退出 does.
void HandleBackKey(GameObject& screen, MainMenuController& menu) {
    BackButtonHandler& handler = screen.AddComponent<BackButtonHandler>();
    handler.listenerName = "主菜单";
    const Handle<MainMenuController> controller = menu;
    // The handle is tested on every press, so one that arrives after the controller is gone does
    // nothing.
    handler.OnBackButtonPressed.Add(&menu, [controller] {
        if (!controller)
            return;
        // Settings are tested before the load panel: with both open, one press closes settings and
        // the next closes loading.
        if (GameObject* settings = controller->SettingsPanel(); settings && settings->ActiveSelf())
            controller->HandleSettingsBackClicked();
        else if (GameObject* load = controller->LoadPanel(); load && load->ActiveSelf())
            controller->HandleLoadBackClicked();
        else
            controller->HandleQuitClicked();
    });
}

void PlaceExtraSplash() {
    GameObject& canvas = Widgets::MakeCanvas("ExtraStartupSplashCanvas", SplashCanvasOrder);
    GameObject& splash = Instantiate(ExtraStartupSplashTemplate(CurrentSceneSettings().productName), &canvas);
    // Without a numeric setting the template's own duration stays; an integer such as 2 is
    // accepted and read as 2.0.
    if (const Engine::Json* duration = CurrentSceneSettings().Field("ExtraStartupSplash", "durationSeconds");
        duration && duration->is_number())
        splash.GetComponent<ExtraStartupSplash>()->durationSeconds = duration->get<float>();
}

}  // namespace

void BuildMainMenuScene() {
    // The title menu is the first scene: the log manager starts here and stays for the game scene.
    PlaceLogManager();
    GameObject::Create("BackButtonManager").AddComponent<BackButtonManager>();
    // Order 10 keeps the menu below the splash canvas at 500.
    GameObject& canvas = Widgets::MakeCanvas("MainMenuCanvas", 10);
    GameObject& screen = GameObject::Create("MainMenuDocument", &canvas);
    screen.Transform().Stretch();
    // Held inactive until the document, controller and back-key handler are joined, so that none
    // comes up before menuDocument is set.
    screen.SetActive(false);
    Engine::UiDocument& document = screen.AddComponent<Engine::UiDocument>();
    StyleMainMenuDocument(document);
    document.SetContent(
        MainMenuDocumentTemplate(CurrentSceneSettings().productName, TextSetting("LoopingBackdrop", "clipPath")));
    MainMenuController& menu = screen.AddComponent<MainMenuController>();
    menu.menuDocument = document;
    HandleBackKey(screen, menu);
    screen.SetActive(true);
    PlaceExtraSplash();
}

}  // namespace Reelplot
