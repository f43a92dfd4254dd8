/*
 * Builds a game host inside the benchmark's own process by sending a made-up command line through
 * the game's parser, then sets the launch options and preferences before constructing the host,
 * which the caller must still start.
 */
#include "bench/game/game_start.h"

#include "app/scene_settings.h"
#include "engine/base/command_line.h"
#include "engine/base/launch_options.h"
#include "engine/platform/preferences.h"

#include <stdexcept>
#include <vector>

namespace Reelplot::Bench {

std::unique_ptr<GameHost> StartGame(const std::string& contentFolder, const std::string& dataFolder, bool stepped) {
    std::vector<std::string> arguments{"bench",    "--content", contentFolder, "--data",
                                       dataFolder, "--size",    "1920x1080"};
    // These pointers lead into the strings of arguments, so that vector must not change until the
    // parser has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const CommandLineResult command =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), CommandLineProgram::Driver);
    if (!command.options)
        throw std::runtime_error(command.message);
    // Copied because command is const and stepped is set apart from the command line.
    LaunchOptions options = *command.options;
    options.stepped = stepped;  // Stepped, nothing is drawn unless asked for.
    SetLaunchOptions(options);
    Preferences::SetInt("PrivacyPolicyAgreed", 1);
    Preferences::Save();
    SceneSettingsResult settings = ReadSceneSettings(options.contentFolder);
    if (!settings.error.empty())
        throw std::runtime_error(settings.error);
    settings.settings.startScene = "GameScene";
    return std::make_unique<GameHost>(options, std::move(settings.settings));
}

void Frames(GameHost& game, int count) {
    // A count of zero or less runs no frame.
    for (int frame = 0; frame < count; ++frame)
        game.Frame();
}

}  // namespace Reelplot::Bench
