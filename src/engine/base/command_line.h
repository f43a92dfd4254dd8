#pragma once

#include "engine/base/launch_options.h"

#include <optional>
#include <string>

namespace Reelplot::Engine {

enum class CommandLineProgram {
    /// `reelplot`: plays in a window.
    Game,
    /// `reelplot-drive`: the game under a script, with a seed and a start time.
    Driver,
};

struct CommandLineResult {
    /// Empty when the program should end at once, with `exitCode` and `message` (help, or one clear error line).
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string message;
};

/// Reads the options that every run takes, checks the folders they name, and fills in the defaults: the content
/// and assets folders beside the program, and the data folder under `$XDG_DATA_HOME`.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLineProgram program);

}  // namespace Reelplot::Engine
