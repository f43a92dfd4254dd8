// Opens the real game in a window on an X server of its own, lets it settle on its first screen, and reports the
// processor time the whole process (every thread) takes over the next 10 s while nothing moves, beside the 3% of a
// core that a still screen may cost.

#include "support/virtual_display.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Reelplot {
namespace {

constexpr int measuredSeconds = 10;
constexpr double allowedShareOfACore = 0.03;

/// A process started without a shell, with its output discarded, ended with SIGTERM and waited for.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** entry = environ; *entry; ++entry)
            envp.push_back(*entry);
        for (const std::string& entry : extraEnvironment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + arguments.front());
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    pid_t Pid() const { return pid; }
    bool Running() const { return waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = 0;
};

/// The processor seconds a process has taken so far, all its threads together.
double CpuSecondsOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command name may hold blanks; the fields go on after its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index)
        if (index == 14 || index == 15)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A content folder with nothing of its own, so that the game shows its built-in first screen, and a data folder.
struct Folders {
    std::filesystem::path root;

    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelplot-still-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder");
        root = pattern;
        std::filesystem::create_directories(root / "content" / "resources");
        std::filesystem::create_directories(root / "data");
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

void StillScreen(benchmark::State& state) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "reelplot";
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("the game is not built beside the benchmark");
        return;
    }
    for (auto iteration : state) {
        (void)iteration;
        Testing::VirtualDisplay display(1280, 720);
        if (!display.IsReady())
            throw std::runtime_error(display.Failure());
        Folders folders;
        Child reelplot({game.string(), "--content", (folders.root / "content").string(), "--data",
                        (folders.root / "data").string(), "--size", "1280x720"},
                       {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        // Start-up (fonts, the first layout, loading) is not what a still screen costs.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        if (!reelplot.Running()) {
            state.SkipWithError("the game ended on its own");
            return;
        }
        const double before = CpuSecondsOf(reelplot.Pid());
        std::this_thread::sleep_for(std::chrono::seconds(measuredSeconds));
        const double used = CpuSecondsOf(reelplot.Pid()) - before;
        state.SetIterationTime(used);
        state.counters["share_of_a_core_percent"] = used / measuredSeconds * 100;
    }
    state.counters["reference"] = allowedShareOfACore * measuredSeconds * 1000;
}

BENCHMARK(StillScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
