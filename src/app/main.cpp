/*
 * Turns the command line and the content folder's settings into a running GameHost, and failures
 * into exit codes. Bad settings or an exception print one line and return 2; a command line that
 * yields no options returns the parser's own code.
 */
#include "app/game_host.h"
#include "app/scene_settings.h"
#include "engine/base/command_line.h"
#include "engine/platform/preferences.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {

std::atomic<bool> terminationAsked = false;

// Only sets an atomic flag, because little else is allowed inside a signal handler; the frame loop
// does the quitting.
void AskToTerminate(int) {
    terminationAsked = true;
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "reelplot: %s\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Reelplot;
    const Engine::CommandLineResult command = Engine::ParseCommandLine(argc, argv, Engine::CommandLineProgram::Game);
    if (!command.options) {
        std::fputs(command.message.c_str(), command.exitCode == 0 ? stdout : stderr);
        if (command.exitCode != 0)
            std::fputc('\n', stderr);
        return command.exitCode;
    }
    SceneSettingsResult settings = ReadSceneSettings(command.options->contentFolder);
    if (!settings.error.empty())
        return Fail(settings.error);

    // Installed before the host exists, so a signal during start-up is remembered and acted on
    // once frames run.
    std::signal(SIGTERM, AskToTerminate);
    std::signal(SIGINT, AskToTerminate);
    try {
        GameHost host(*command.options, std::move(settings.settings));
        if (const auto problem = Engine::Preferences::OpeningProblem())
            std::fprintf(stderr, "reelplot: %s\n", problem->message.c_str());
        host.AddQuitSignal(terminationAsked);
        host.Start();
        host.RunUntilQuit();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    return 0;
}
