#include "app/scenes/game_scene.h"

#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"

namespace Reelplot {

using namespace Engine;

namespace {

/// The services that every other manager leans on come up first.
void PlaceFoundationManagers() {
    GameObject::Create("LogManager").AddComponent<LogManager>();
    GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
}

}  // namespace

void BuildGameScene() {
    PlaceFoundationManagers();
}

}  // namespace Reelplot
