/*
 * Turns the program's arguments into launch options, or into an exit code and a message when the
 * run should not start. The parser fills local variables first; the size, content folder and data
 * folder are then checked in that order, and the first problem ends the work. The data folder is
 * created as part of its check, so a successful parse may leave a new folder on disk.
 */
#include "engine/base/command_line.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Reelplot::Engine {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    // The link names the running program's file, so the folders beside it are found whatever the
    // current folder is.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

fs::path DefaultDataFolder(const std::string& productName) {
    // A variable that is set but empty is treated like one that is not set.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return fs::path(dataHome) / productName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / productName;
    return fs::current_path() / ".reelplot-data";
}

/// "1280x720" as two positive numbers.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, cross), &used);
        // The number must fill all the text before the "x": in "12ax720" stoi stops after 2 of 3
        // characters, so the size is refused.
        if (used != cross)
            return false;
        const std::string rest = text.substr(cross + 1);
        height = std::stoi(rest, &used);
        // The same test refuses "1280x720x2", where stoi uses 3 of the 5 characters in "720x2".
        // Both sides must be from 64 to 16384. The outputs may have been written even when the
        // result is false.
        return used == rest.size() && width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
    } catch (const std::exception&) {
        // stoi throws when there are no digits, as in "x720", and when the number does not fit an
        // int.
        return false;
    }
}

/// The data folder must exist, or be made, and take a file.
std::string CheckDataFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that exists already is not an error, so the error code is tested and not the
    // returned bool.
    if (error)
        return "cannot create the data folder " + folder.string() + ": " + error.message();
    if (access(folder.c_str(), W_OK) != 0)
        return "the data folder " + folder.string() + " is not writable";
    return {};
}

CommandLineResult Failure(std::string message) {
    return {std::nullopt, 2, std::move(message)};
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLineProgram program) {
    const bool driver = program == CommandLineProgram::Driver;
    CLI::App app(driver ? "Runs Reelplot under a script: one JSON command a line on standard input."
                        : "Reelplot, an interactive video story game.",
                 driver ? "reelplot-drive" : "reelplot");
    LaunchOptions options;
    std::string content, data, size;
    std::uint64_t seed = 0;
    // This check runs only when the option is given; the default folder is tested further down.
    app.add_option("--content", content, "the game's content: resources/, streaming/ and settings.json")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", data, "where the player's progress is kept");
    app.add_option("--size", size, "the window's size, WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--dev", options.development, "adds the developer tools");
    // For the game these options are not registered, so passing one is a parse error.
    if (driver) {
        app.add_option("--seed", seed, "the seed of every random number");
        app.add_option("--now", options.startTime, "the local wall-clock time at the start, 2026-03-05T10:00:00");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& error) {
        return Failure(error.what());
    }

    // Without --size the width and height that LaunchOptions starts with are kept.
    if (!size.empty() && !ParseSize(size, options.screenWidth, options.screenHeight))
        return Failure("--size wants WIDTHxHEIGHT, such as 1280x720, not " + size);
    const fs::path here = ProgramFolder();
    // Made absolute so that a later change of the current folder does not alter what it names.
    options.contentFolder = content.empty() ? (here / "sample").string() : fs::absolute(content).string();
    options.assetsFolder = (here / "assets").string();
    if (!fs::is_directory(options.contentFolder))
        return Failure("no content folder at " + options.contentFolder + " (give one with --content)");
    // Checked after the content folder, so a run refused for its content does not create a data
    // folder.
    const fs::path dataFolder = data.empty() ? DefaultDataFolder("reelplot") : fs::absolute(data);
    if (std::string problem = CheckDataFolder(dataFolder); !problem.empty())
        return Failure(problem);
    options.dataFolder = dataFolder.string();
    if (driver) {
        options.stepped = true;
        // Set for every driver run: without --seed the seed is 0, so it is the same each time.
        options.seed = seed;
    }
    return {std::move(options), 0, {}};
}

}  // namespace Reelplot::Engine
