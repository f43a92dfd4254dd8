/*
 * Writes a download to a temporary file next to the target and renames it into place. The order is
 * Open, Write as often as needed, then Commit. The descriptor and the partial name record what is
 * still to be undone, so Discard can follow any of these steps and also runs from the destructor.
 */
#include "engine/net/download_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Reelplot::Engine {

DownloadFile::~DownloadFile() {
    Discard();
}

bool DownloadFile::Fail(std::string_view action, const std::string& path) {
    error = std::string("cannot ") + std::string(action) + " " + path + ": " + std::strerror(errno);
    return false;
}

bool DownloadFile::Open(std::string targetPath) {
    target = std::move(targetPath);
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code failure;
    if (!folder.empty())
        std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot create " + folder.string() + ": " + failure.message();
        return false;
    }
    partial = target + ".partXXXXXX";
    descriptor = mkostemp(partial.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Fail("create", partial);
    return true;
}

bool DownloadFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may take fewer bytes than given: if 600 of 1000 are taken, the other 400 go in
        // the next round.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail("write", partial);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool DownloadFile::Commit() {
    // Synced before the rename, so that the target's name does not come to stand for bytes not yet
    // on disk.
    if (::fsync(descriptor) != 0)
        return Fail("sync", partial);
    // The descriptor becomes -1 even if close fails, so Discard does not close the same number
    // again.
    if (::close(std::exchange(descriptor, -1)) != 0)
        return Fail("close", partial);
    if (std::rename(partial.c_str(), target.c_str()) != 0)
        return Fail("replace", target);
    // Nothing is left under this name after the rename; clearing it keeps Discard from unlinking.
    partial.clear();
    // The rename itself is only durable once the folder is synced.
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty())
        folder = ".";
    if (const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

void DownloadFile::Discard() {
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
    if (!partial.empty())
        ::unlink(partial.c_str());
    partial.clear();
}

}  // namespace Reelplot::Engine
