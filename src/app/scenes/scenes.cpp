#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/main_menu_scene.h"
#include "app/scenes/menu_screens.h"
#include "engine/scene/scene.h"
#include "foundation/debug_config_loader.h"
#include "story/variable_manager.h"
#include "ui/common/variable_change_notification_manager.h"

namespace Reelplot {

void RegisterScenes() {
    Engine::SceneManager::Register("GameScene", BuildGameScene);
    // ---- Main menu ----
    Engine::SceneManager::Register(std::string(MainMenuSceneName), BuildMainMenuScene);
    RegisterMenuStartHooks();
    // The debug configuration applies itself once the first scene has come up.
    Engine::Application::AddStartHook(true, DebugConfigLoader::TryApplyDebugConfig);
    // Story popups listen to the variable store, which the manager start-up adds as the scene comes up.
    Engine::Application::AddStartHook(true, [] {
        if (VariableManager::Instance())
            VariableChangeNotificationManager::EnableNotifications();
    });
}

}  // namespace Reelplot
