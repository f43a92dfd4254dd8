/*
 * Runs a program with its standard input and output on two pipes and exchanges lines of JSON with
 * it. Send writes one command and blocks until the answering line is complete. The destructor,
 * Kill and End all finish in Reap, which closes the input, collects the exit code and leaves Send
 * with nothing but an error to return.
 */
#include "support/drive_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace Reelplot::Testing {

using Engine::Json;

DriveProcess::DriveProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& logFile) {
    // A command sent to a program that has just died must come back as an answer saying so, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    std::array<int, 2> toChild{};
    std::array<int, 2> fromChild{};
    if (pipe(toChild.data()) != 0 || pipe(fromChild.data()) != 0)
        throw std::runtime_error("cannot make pipes for " + program);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    if (!logFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs in the child after the duplicates are made. A child that kept the write end of its own
    // input would never see that input end.
    for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, end);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends too; holding the write end of the answers would keep
    // Send from seeing end of file when the program dies.
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        child = 0;
        throw std::runtime_error("cannot start " + program);
    }
    commands = fdopen(toChild[1], "w");
    answers = fdopen(fromChild[0], "r");
}

DriveProcess::~DriveProcess() {
    Reap();
}

Json DriveProcess::Send(const Json& command) {
    if (!commands)
        return {{"ok", false}, {"error", "the program is gone"}};
    const std::string line = command.dump() + "\n";
    std::fputs(line.c_str(), commands);
    std::fflush(commands);
    std::string answer;
    for (int character = std::fgetc(answers); character != EOF && character != '\n'; character = std::fgetc(answers))
        answer.push_back(static_cast<char>(character));
    // No characters at all means that the output ended, or that the line was blank.
    if (answer.empty())
        return {{"ok", false}, {"error", "the program ended without answering"}};
    return Json::parse(answer);
}

// The signal goes out before Reap closes the input, so the program gets no chance to quit cleanly
// first. End then gives 137, which is 128 plus 9.
void DriveProcess::Kill() {
    if (child > 0)
        kill(child, SIGKILL);
    Reap();
}

int DriveProcess::End() {
    Reap();
    return exitCode;
}

// The input is closed before the wait, since its end is what tells the program to quit; the other
// way round both sides would wait forever. The fields are reset, so a second call does nothing and
// `exitCode` keeps its value.
void DriveProcess::Reap() {
    if (commands) {
        std::fclose(commands);
        commands = nullptr;
    }
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        child = 0;
    }
    if (answers) {
        std::fclose(answers);
        answers = nullptr;
    }
}

}  // namespace Reelplot::Testing
