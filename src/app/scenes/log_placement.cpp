#include "app/scenes/log_placement.h"

#include "engine/scene/game_object.h"
#include "foundation/debug_config_loader.h"
#include "foundation/log_manager.h"

namespace Reelplot {

void PlaceLogManager() {
    GameObject& object = GameObject::Create("LogManager");
    // Inactive until its configuration is in: the manager takes it up as it initialises.
    object.SetActive(false);
    LogManager& manager = object.AddComponent<LogManager>();
    manager.logConfig = DebugConfigLoader::StartUpLogConfig();
    object.SetActive(true);
}

}  // namespace Reelplot
