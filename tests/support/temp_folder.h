#pragma once

#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// An empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path; }
    std::string operator/(std::string_view relative) const;

    /// Writes a file, with the folders on the way to it, and returns its full path.
    std::string Write(std::string_view relative, std::string_view content) const;

private:
    std::string path;
};

}  // namespace Reelplot::Testing
