#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace Reelplot::Testing {

VirtualDisplay::VirtualDisplay(int width, int height) {
    // The server writes its display number on this pipe once it accepts clients; only the writing end is its own.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        failure = "no pipe for Xvfb";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* arguments[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&pid, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    pollfd readable{report[0], POLLIN, 0};
    char digits[16] = {};
    const bool ready = pid > 0 && poll(&readable, 1, 10000) == 1 && read(report[0], digits, sizeof digits - 1) > 0;
    close(report[0]);
    if (ready) {
        name = ":" + std::to_string(std::atoi(digits));
        return;
    }
    failure = pid > 0 ? "Xvfb did not start" : "Xvfb is not installed";
    Stop();
}

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

void VirtualDisplay::Stop() {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

}  // namespace Reelplot::Testing
