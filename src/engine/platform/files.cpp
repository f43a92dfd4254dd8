#include "engine/platform/files.h"

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace Reelplot::Engine::Files {
namespace {

namespace fs = std::filesystem;

struct TemporaryNames {
    unsigned next = 0;
};

std::string ErrorText(int error) {
    return std::strerror(error);
}

/// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    int Get() const { return descriptor; }
    bool IsOpen() const { return descriptor >= 0; }
    void Reset(int other) {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = other;
    }
    /// Closing is where a delayed write error can show, so a writer asks for its result.
    bool Close() { return ::close(std::exchange(descriptor, -1)) == 0; }

private:
    int descriptor;
};

std::optional<std::string> ReadAll(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        // A missing file is an answer the caller asks for, not a fault.
        if (errno != ENOENT)
            LogError("cannot open {}: {}", path, ErrorText(errno));
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0)
            return content;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            LogError("cannot read {}: {}", path, ErrorText(errno));
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle.IsOpen() && ::fsync(handle.Get()) == 0;
}

bool ReplaceAtomically(const std::string& path, const char* data, std::size_t size) {
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    // The temporary file is made with O_EXCL so that it is never someone else's file, and takes the old file's
    // permissions so that a private file stays private.
    fs::path temporary;
    Descriptor file(-1);
    for (int attempt = 0; attempt < 100 && !file.IsOpen(); ++attempt) {
        temporary = folder / fmt::format(".{}.{}-{}.tmp", target.filename().string(), ::getpid(),
                                         RunState<TemporaryNames>().next++);
        file.Reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.IsOpen() && errno != EEXIST)
            break;
    }
    if (!file.IsOpen()) {
        LogError("cannot write {}: {}", path, ErrorText(errno));
        return false;
    }

    struct stat old {};
    bool written = WriteAll(file.Get(), data, size);
    if (written && ::stat(path.c_str(), &old) == 0)
        written = ::fchmod(file.Get(), old.st_mode & 07777) == 0;
    written = written && ::fsync(file.Get()) == 0;
    written = file.Close() && written;
    written = written && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        LogError("cannot write {}: {}", path, ErrorText(error));
        return false;
    }
    // The rename is only lasting once the folder is synced; the new content is in place either way.
    if (!SyncFolder(folder))
        LogWarning("cannot sync the folder of {}: {}", path, ErrorText(errno));
    return true;
}

/// True when `path` lies in `root` or is `root`; both are absolute and canonical.
bool IsWithin(const fs::path& path, const fs::path& root) {
    auto pathPart = path.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart) {
        if (rootPart->empty())
            continue;  // The trailing separator of a root such as "/data/".
        if (pathPart == path.end() || *pathPart != *rootPart)
            return false;
    }
    return true;
}

/// A link whose target is missing cannot be judged by where it leads, and a write through it would create a file
/// wherever it points: such a link anywhere on the way refuses the path.
bool PassesDanglingLink(const fs::path& root, const fs::path& relative) {
    fs::path walked = root;
    for (const fs::path& part : relative) {
        walked /= part;
        std::error_code error;
        const fs::file_status own = fs::symlink_status(walked, error);
        if (error || !fs::exists(own))
            return false;
        if (fs::is_symlink(own) && !fs::exists(fs::status(walked, error)))
            return true;
    }
    return false;
}

}  // namespace

std::string DataFolder() {
    if (!Launch().dataFolder.empty())
        return Launch().dataFolder;
    std::error_code ignored;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::current_path(ignored);
    if (auto folder = ResolveInside(base, Launch().productName); folder && *folder != base.lexically_normal())
        return *folder;
    return base / "Reelplot";
}

std::string StreamingAssetsFolder() {
    return fs::path(Launch().contentFolder) / "streaming";
}

std::optional<std::string> ReadText(const std::string& path) {
    auto text = ReadAll(path);
    if (text && text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::byte>> ReadBytes(const std::string& path) {
    const auto content = ReadAll(path);
    if (!content)
        return std::nullopt;
    std::vector<std::byte> bytes(content->size());
    std::memcpy(bytes.data(), content->data(), content->size());
    return bytes;
}

bool WriteText(const std::string& path, std::string_view text) {
    return ReplaceAtomically(path, text.data(), text.size());
}

bool WriteBytes(const std::string& path, std::span<const std::byte> bytes) {
    return ReplaceAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsReadOnly(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    struct statvfs fileSystem {};
    if (::statvfs(path.c_str(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY))
        return true;
    return ::access(path.c_str(), W_OK) != 0;
}

bool CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (IsFolder(path))
        return true;
    LogError("cannot create the folder {}: {}", path, error ? error.message() : "a file is in the way");
    return false;
}

bool DeleteFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return false;
    if (fs::is_directory(status)) {
        LogError("cannot delete {}: it is a folder", path);
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        LogError("cannot delete {}: {}", path, ErrorText(errno));
        return false;
    }
    return true;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        entries.push_back({entry->path().filename().string(), entry->is_directory(ignored)});
    }
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

std::optional<std::string> ResolveInside(const std::string& root, std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path inner = fs::path(relative).lexically_normal();
    if (inner.has_root_path() || (!inner.empty() && *inner.begin() == ".."))
        return std::nullopt;
    const fs::path base = fs::path(root).lexically_normal();
    if (inner.empty() || inner == ".")
        return base.string();
    if (PassesDanglingLink(base, inner))
        return std::nullopt;

    const fs::path joined = base / inner;
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(fs::absolute(base, error), error);
    if (error)
        return std::nullopt;
    const fs::path realJoined = fs::weakly_canonical(fs::absolute(joined, error), error);
    if (error || !IsWithin(realJoined, realRoot))
        return std::nullopt;
    return joined.string();
}

}  // namespace Reelplot::Engine::Files
