#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace Reelplot::Testing {

namespace {

/// Whether the X server of that display number completes a connection set-up: it may report its number a moment
/// before it serves its first client, and a client that comes in that moment is turned away.
bool AcceptsClients(int number) {
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool accepted = false;
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // Little-endian, protocol 11.0, no authorisation: the server's first reply byte is 1 when it takes us.
        const std::array<unsigned char, 12> setup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        unsigned char status = 0;
        pollfd readable{client, POLLIN, 0};
        accepted = write(client, setup.data(), setup.size()) == static_cast<ssize_t>(setup.size()) &&
                   poll(&readable, 1, 2000) == 1 && read(client, &status, 1) == 1 && status == 1;
    }
    close(client);
    return accepted;
}

/// Waits a few seconds at most for the server to take clients.
bool WaitUntilServing(int number) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!AcceptsClients(number)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, std::string screenFolder)
    : screenFolder(std::move(screenFolder)) {
    // Servers starting side by side may race for a display number, and the loser exits: it is started again.
    for (int attempt = 0; attempt < 3 && name.empty(); ++attempt) {
        failure.clear();
        Start(width, height);
    }
}

void VirtualDisplay::Start(int width, int height) {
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
    std::vector<const char*> arguments = {"Xvfb", "-displayfd",   "3",         "-screen",
                                          "0",    screen.c_str(), "-nolisten", "tcp"};
    if (!screenFolder.empty()) {
        arguments.push_back("-fbdir");
        arguments.push_back(screenFolder.c_str());
    }
    arguments.push_back(nullptr);
    if (posix_spawnp(&pid, arguments[0], &actions, nullptr, const_cast<char**>(arguments.data()), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    pollfd readable{report[0], POLLIN, 0};
    char digits[16] = {};
    const bool ready = pid > 0 && poll(&readable, 1, 10000) == 1 && read(report[0], digits, sizeof digits - 1) > 0;
    close(report[0]);
    if (ready && WaitUntilServing(std::atoi(digits))) {
        name = ":" + std::to_string(std::atoi(digits));
        return;
    }
    failure = pid <= 0 ? "Xvfb is not installed" : ready ? "Xvfb took no client" : "Xvfb did not start";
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
