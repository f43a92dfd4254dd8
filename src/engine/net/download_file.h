#pragma once

#include "engine/base/names.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// A file being downloaded. The bytes go to a hidden file beside the target, which replaces the target only once
/// everything is written and synced, so that a reader never sees half a file and a failure leaves the old one.
class DownloadFile {
public:
    DownloadFile() = default;
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;
    /// Removes the hidden file unless it was committed.
    ~DownloadFile();

    /// Creates the hidden file, and the target's folders. False with `Error()` set on failure.
    bool Open(std::string targetPath);
    bool Write(std::string_view bytes);
    /// Syncs, and renames over the target.
    bool Commit();
    void Discard();

    bool IsOpen() const { return descriptor >= 0; }
    const std::string& Error() const { return error; }

private:
    bool Fail(std::string_view action, const std::string& path);

    std::string target;
    std::string partial;
    std::string error;
    int descriptor = -1;
};

}  // namespace Reelplot::Engine
