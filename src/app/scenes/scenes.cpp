#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "engine/scene/scene.h"

namespace Reelplot {

void RegisterScenes() {
    Engine::SceneManager::Register("GameScene", BuildGameScene);
}

}  // namespace Reelplot
