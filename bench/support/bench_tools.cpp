/*
 * Starts other programs without a shell, measures the CPU time and memory that they and this
 * process use, and makes test clips with ffmpeg. RunProgram waits for its program and charges it
 * through wait4, while Child leaves its program running and reads its figures from /proc until the
 * destructor ends it. Both hand posix_spawnp pointers into the caller's strings, which need to
 * live only until that call returns. TestClip builds on RunProgram, so its file is complete once
 * the constructor returns.
 */
#include "bench/support/bench_tools.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Reelplot::Bench {
namespace {

// Joins whole seconds and microseconds: 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

double RunProgram(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only input and output are redirected here; the error stream stays the caller's, so a failing
    // program's messages can still be seen.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer, which is how the callee finds its end.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    // Released before the result is looked at, so that the throw below does not leak it.
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // The order matters: wait4 is reached only when the spawn succeeded and child holds a real id.
    // An end by signal counts as a failure, just like a non-zero exit code.
    if (spawned != 0 || wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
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
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A throw here means the destructor does not run. That matters because pid could still be 0,
    // and kill with 0 signals this process's whole group.
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments.front());
}

Child::~Child() {
    // Asked to end first; a program that hangs on its way out (ffplay does, now and then) is made to, so that the
    // run goes on.
    kill(pid, SIGTERM);
    // Up to 500 looks 10 ms apart give the program about five seconds to end. waitpid returns 0
    // while it still runs; the id of the reaped child or an error both end the wait.
    for (int wait = 0; wait < 500; ++wait) {
        if (waitpid(pid, nullptr, WNOHANG) != 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows can reap the child
    // and leave no zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Child::Running() const {
    // The look itself reaps a child that has ended, and its /proc entry goes with it; CPU time and
    // peak memory must therefore be read before. Later calls get an error from waitpid and still
    // answer false.
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

double Child::CpuSeconds() const {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command name may hold blanks; the fields go on after its closing parenthesis, from the third on.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at 3 because the id and the name were cut off above. Fields 14 and 15 are
    // user and system time in clock ticks: at 100 ticks a second, 150 and 100 make 2.5 s.
    for (int index = 3; fields >> field && index <= 15; ++index)
        if (index == 14 || index == 15)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {

/// A "Name:   1234 kB" line of a process's status, in MiB.
double StatusMegabytes(const std::string& statusPath, const std::string& name) {
    std::ifstream file(statusPath);
    std::string line;
    // The colon is part of the match, so a longer name with the same beginning is not taken. stod
    // skips the blanks and stops before the unit: "2048 kB" gives 2. Without a matching line the
    // result is 0.
    while (std::getline(file, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stod(line.substr(name.size() + 1)) / 1024;
    return 0;
}

}  // namespace

double Child::PeakMegabytes() const {
    return StatusMegabytes("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}

double OwnResidentMegabytes() {
    return StatusMegabytes("/proc/self/status", "VmRSS");
}

TestClip::TestClip(int width, int height, int rate, int seconds, int greenSeconds) {
    std::string pattern = (std::filesystem::temp_directory_path() / "reelplot-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the clip");
    folder = pattern;
    path = (std::filesystem::path(folder) / "clip.mp4").string();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The picture gets what the green lead leaves, so the clip lasts `seconds` in all: 10 with 3
    // green means 7 of picture. The lead must be shorter than the whole.
    const std::string picture = "testsrc2=size=" + size + ":rate=" + std::to_string(rate) +
                                ":duration=" + std::to_string(seconds - greenSeconds);
    // The green lead and the test picture play one after the other, over one tone.
    const std::string video = greenSeconds > 0 ? "color=c=0x20c040:size=" + size + ":rate=" + std::to_string(rate) +
                                                     ":duration=" + std::to_string(greenSeconds) + "[lead];" + picture +
                                                     "[rest];[lead][rest]concat=n=2:v=1:a=0"
                                               : picture;
    // With no shell in between, the brackets and semicolons of the filter graph reach ffmpeg as
    // they are.
    RunProgram({"ffmpeg",
                "-nostdin",
                "-y",
                "-loglevel",
                "error",
                "-f",
                "lavfi",
                "-i",
                video,
                "-f",
                "lavfi",
                "-i",
                "sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds),
                "-c:v",
                "libx264",
                "-preset",
                "veryfast",
                "-pix_fmt",
                "yuv420p",
                "-c:a",
                "aac",
                "-ac",
                "2",
                path});
}

TestClip::~TestClip() {
    // With an error code passed in, a failed removal is ignored instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace Reelplot::Bench
