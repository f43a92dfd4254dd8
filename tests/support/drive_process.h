#pragma once

#include "engine/json/json.h"

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The game's driver program run as a child process, spoken to a line at a time, so that a test can end it as a
/// player's device would: cleanly, by the end of its input, or at once, by SIGKILL in the middle of a frame.
class DriveProcess {
public:
    /// Starts `program` with `arguments`; its logs go to `logFile` when one is named, else to this process's
    /// standard error.
    DriveProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& logFile = {});
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;
    /// Ends the input and waits for the program to quit.
    ~DriveProcess();

    /// Sends one command and returns its answer; `{"ok":false}` with an error when the program is gone.
    Engine::Json Send(const Engine::Json& command);
    /// Kills the program without warning and waits until it is gone.
    void Kill();
    /// Ends the input, waits for the program to quit and gives its exit code: 128 plus the signal's number when a
    /// signal ended it, as a shell reports it. A sanitizer's report ends the program with a code that is not 0.
    int End();

private:
    void Reap();

    pid_t child = 0;
    std::FILE* commands = nullptr;
    std::FILE* answers = nullptr;
    int exitCode = 0;
};

}  // namespace Reelplot::Testing
