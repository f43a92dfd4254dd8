#pragma once

#include <string>
#include <vector>

namespace Reelplot::Bench {

/// Runs a program (no shell) with its input and output on /dev/null; returns the CPU seconds it took, or throws when
/// it fails.
double RunProgram(const std::vector<std::string>& arguments);

/// The CPU seconds this process has used so far, all its threads together.
double OwnCpuSeconds();

/// A test clip made by the ffmpeg tool in a folder of its own, removed with it: a moving test picture with a tone.
class TestClip {
public:
    TestClip(int width, int height, int rate, int seconds);
    TestClip(const TestClip&) = delete;
    TestClip& operator=(const TestClip&) = delete;
    ~TestClip();

    const std::string& Path() const { return path; }

private:
    std::string folder;
    std::string path;
};

}  // namespace Reelplot::Bench
