#include "app/scenes/game_scene.h"

#include "app/scenes/development_overlays.h"
#include "engine/base/launch_options.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/debug_console.h"
#include "foundation/display_settings.h"
#include "foundation/log_manager.h"

namespace Reelplot {

using namespace Engine;

namespace {

/// The services that every other manager leans on come up first.
void PlaceFoundationManagers() {
    GameObject::Create("LogManager").AddComponent<LogManager>();
    GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
    GameObject::Create("DataAnalyticsManager").AddComponent<DataAnalyticsManager>();
    GameObject::Create("UserSessionTracker").AddComponent<UserSessionTracker>();
    GameObject::Create("FrameRateManager").AddComponent<FrameRateManager>();
    GameObject::Create("ResolutionScaleManager").AddComponent<ResolutionScaleManager>();
}

}  // namespace

void BuildGameScene() {
    PlaceFoundationManagers();
    if (Launch().development)
        PlaceDevelopmentOverlays(DebugConsole::CreateForDevelopmentBuild());
}

}  // namespace Reelplot
