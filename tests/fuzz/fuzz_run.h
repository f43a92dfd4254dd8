#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Reelplot::Fuzzing {

/// The folders of one fuzzing process, made at first use and removed at its exit: a content folder (resources/ and
/// streaming/) with a file in each, a data folder, and beside them a file that no path read from content may reach.
struct FuzzFolders {
    std::string root;
    std::string content;
    std::string data;
    std::string cache;
};
const FuzzFolders& Folders();

/// Writes a file below the content folder, with the folders on the way to it.
void WriteContent(std::string_view relative, std::string_view text);
/// Empties the data folder and the content's resources, for a run that starts afresh.
void ClearRunFiles();

/// Ends the process with a report when `path`, read from content, lies outside `root`: lexically, or, when it
/// exists, with its links followed. An empty path (nothing found) passes.
void RequireInside(const std::string& root, std::string_view path, std::string_view what);

/// One stepped run of the engine over the fuzz folders, as the game's own start gives it; the log is silenced.
class SteppedRun {
public:
    SteppedRun();
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;
    ~SteppedRun();

    void Frames(int count);
};

/// The input as text, and the input split at its first byte: a choice among `count` kinds, and the rest.
std::string_view AsText(const std::uint8_t* data, std::size_t size);
struct Chosen {
    std::size_t kind;
    std::string_view rest;
};
Chosen Choose(const std::uint8_t* data, std::size_t size, std::size_t count);

}  // namespace Reelplot::Fuzzing
