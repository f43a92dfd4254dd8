#pragma once

#include "app/game_host.h"

#include <memory>
#include <string>

namespace Reelplot::Bench {

/// The whole game at 1920 × 1080 on a content and a data folder, stepped unless asked to run in real time, its privacy
/// policy accepted at an earlier start; it opens on the game scene, whatever scene the content starts on, so that a
/// benchmark measures the screen it walks to rather than a title menu. Throws when the command line or the settings
/// are refused.
std::unique_ptr<GameHost> StartGame(const std::string& contentFolder, const std::string& dataFolder,
                                    bool stepped = true);

/// Runs that many frames.
void Frames(GameHost& game, int count);

}  // namespace Reelplot::Bench
