// The first two managers of every scene a test brings up: a log that lets every line through, as it is written,
// and the configuration read from the content's local documents only.

#pragma once

#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"

namespace Reelplot::Testing {

inline LogManager& PlaceOpenLog(Engine::GameObject& on) {
    LogManager& logs = on.AddComponent<LogManager>();
    logs.SetConfigLoggingEnabled(true);
    logs.logConfig->EnableAllTags();
    logs.SetDedupIntervalSeconds(0);
    return logs;
}

inline void PlaceOpenLogAndLocalConfig(Engine::GameObject& on) {
    PlaceOpenLog(on);
    Engine::ConstructionScope scope;
    ConfigManager& config = on.AddComponent<ConfigManager>();
    config.forceUseLocalConfig = true;
    config.preloadConfigFiles = false;
}

}  // namespace Reelplot::Testing
