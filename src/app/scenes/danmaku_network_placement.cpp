#include "app/scenes/danmaku_network_placement.h"

#include "app/scene_settings.h"
#include "engine/scene/game_object.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_network_manager.h"

namespace Reelplot {
namespace {

const Json* Setting(const char* field) {
    return CurrentSceneSettings().Field("DanmakuNetworkManager", field);
}

}  // namespace

void PlaceDanmakuNetwork() {
    // The filter follows the configuration manager's notices, so it comes after the foundation managers.
    GameObject::Create("DanmakuFilterManager").AddComponent<DanmakuFilterManager>();
    DanmakuNetworkManager& client = GameObject::Create("DanmakuNetworkManager").AddComponent<DanmakuNetworkManager>();
    if (const Json* value = Setting("serverUrl"); value && value->is_string())
        client.serverUrl = value->get<std::string>();
}

}  // namespace Reelplot
