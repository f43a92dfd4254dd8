#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Reelplot::Engine {

/// What one run of the game is started with. The engine's services set themselves up from it on first use.
struct LaunchOptions {
    std::string productName = "Reelplot";
    /// Holds resources/, streaming/ and settings.json.
    std::string contentFolder;
    /// Laid out like the content folder, and supplies what that lacks.
    std::string assetsFolder;
    /// The persistent data folder.
    std::string dataFolder;

    int screenWidth = 1280;
    int screenHeight = 720;
    bool development = false;

    /// No window and no sound device. Every clock advances 1/60 s a frame, a frame waits for decoders and new
    /// requests, and nothing is drawn until a picture is asked for, so that a run repeats exactly.
    bool stepped = false;
    std::optional<std::uint64_t> seed;
    /// Where the wall clock of a stepped run starts, as local time: "2026-03-05T10:00:00". Empty for now.
    std::string startTime;
};

const LaunchOptions& Launch();
void SetLaunchOptions(LaunchOptions options);

}  // namespace Reelplot::Engine
