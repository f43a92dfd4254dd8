#pragma once

#include "engine/base/launch_options.h"
#include "support/temp_folder.h"

#include <filesystem>

namespace Reelplot::Testing {

/// The game over a folder of its own: its content in "content", its data in "data", and what the content lacks
/// taken from the game's assets.
inline Engine::LaunchOptions GameOptions(const TempFolder& folder) {
    Engine::LaunchOptions options;
    options.contentFolder = folder / "content";
    options.dataFolder = folder / "data";
    options.assetsFolder = REELPLOT_ASSETS_FOLDER;
    return options;
}

/// The same over an empty content folder, without the assets: the engine's bare game.
inline Engine::LaunchOptions BareGameOptions(const TempFolder& folder) {
    Engine::LaunchOptions options;
    options.contentFolder = folder / "content";
    options.dataFolder = folder / "data";
    std::filesystem::create_directories(options.contentFolder + "/resources");
    return options;
}

}  // namespace Reelplot::Testing
