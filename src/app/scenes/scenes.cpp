#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "engine/scene/scene.h"
#include "foundation/debug_config_loader.h"

namespace Reelplot {

void RegisterScenes() {
    Engine::SceneManager::Register("GameScene", BuildGameScene);
    // The debug configuration applies itself once the first scene has come up.
    Engine::Application::AddStartHook(true, DebugConfigLoader::TryApplyDebugConfig);
}

}  // namespace Reelplot
