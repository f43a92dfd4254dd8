#pragma once

#include "engine/base/run_state.h"
#include "progress/system_ui_config_manager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

/// What the system UI configuration keeps for the run.
struct SystemUIConfigState {
    bool enableVerboseLogs = true;
    bool isInitialized = false;
    SystemUIConfigData configData;
    std::map<std::string, SpriteRef> spriteCache;
    std::map<std::string, AudioClipRef> audioCache;
    std::set<std::string> pendingSpriteLoads;
    std::set<std::string> pendingAudioLoads;
    std::map<std::string, std::vector<SystemUIConfigManager::SpriteCallback>> pendingSpriteCallbacks;
    /// The warm-up ran for the configuration in force.
    bool warmupRequested = false;
    bool hasLoadedFromConfigManager = false;
    std::string lastLoadedJsonText;
    /// For log lines only.
    std::string currentConfigSource = "default";
};

inline SystemUIConfigState& SystemUIState() {
    return RunState<SystemUIConfigState>();
}

}  // namespace Reelplot
