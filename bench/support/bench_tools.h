#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Reelplot::Bench {

/// Runs a program (no shell) with its input and output on /dev/null; returns the CPU seconds it took, or throws when
/// it fails.
double RunProgram(const std::vector<std::string>& arguments);

/// The CPU seconds this process has used so far, all its threads together.
double OwnCpuSeconds();

/// A process started without a shell, its output discarded, with settings added to its environment; ended with
/// SIGTERM and waited for.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t Pid() const { return pid; }
    bool Running() const;
    /// The processor seconds it has taken so far, all its threads together.
    double CpuSeconds() const;
    /// The most memory it has held resident so far, in MiB.
    double PeakMegabytes() const;

private:
    pid_t pid = 0;
};

/// The memory this process holds resident now, in MiB.
double OwnResidentMegabytes();

/// A test clip made by the ffmpeg tool in a folder of its own, removed with it: a moving test picture with a tone,
/// after `greenSeconds` of plain green, which a watcher of the screen tells from anything else the game shows.
class TestClip {
public:
    TestClip(int width, int height, int rate, int seconds, int greenSeconds = 0);
    TestClip(const TestClip&) = delete;
    TestClip& operator=(const TestClip&) = delete;
    ~TestClip();

    const std::string& Path() const { return path; }

private:
    std::string folder;
    std::string path;
};

}  // namespace Reelplot::Bench
