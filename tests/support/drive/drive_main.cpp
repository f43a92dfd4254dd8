/*
 * Drives the game from standard input: each line that is not blank holds one JSON command for a
 * single Driver, and one line of JSON answers it. The loop ends after a quit command or at the end
 * of input.
 */
#include "engine/base/command_line.h"
#include "engine/json/json.h"
#include "support/drive/driver.h"
#include "support/drive/store_faults.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace Reelplot;
    const Engine::CommandLineResult command = Engine::ParseCommandLine(argc, argv, Engine::CommandLineProgram::Driver);
    // Without options there is only a message to print; exit code 0 marks it as requested output,
    // not an error.
    if (!command.options) {
        std::fputs(command.message.c_str(), command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }
    // Faults of the disk under the store, for the runs that check what a kill or a full disk leaves of it.
    const char* faults = std::getenv("REELPLOT_STORE_FAULTS");
    if (std::string error; !Testing::InstallStoreFaults(faults ? faults : "", error)) {
        std::fprintf(stderr, "reelplot-drive: %s\n", error.c_str());
        return 2;
    }
    Testing::Driver driver(*command.options);
    std::string line;
    while (!driver.HasQuit() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(line);
        // Bad JSON gets an answer too, so replies stay paired with commands.
        const Engine::Json answer = parsed.error.empty()
                                        ? driver.Handle(parsed.value)
                                        : Engine::Json{{"ok", false}, {"error", "not JSON: " + parsed.error}};
        // std::endl flushes, so a caller waiting on a pipe sees the answer at once.
        std::cout << Engine::WriteJson(answer) << std::endl;
    }
    return 0;
}
