#pragma once

#include "engine/base/names.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The game's only way to the file system. Paths are UTF-8 text. Failures are logged with the path and the reason,
/// and reported by the result; nothing throws.
namespace Reelplot::Engine::Files {

/// The persistent data folder of this run: the launch options' `dataFolder`, else `$XDG_DATA_HOME/<product>`, else
/// `~/.local/share/<product>`.
std::string DataFolder();

/// The content folder's `streaming/`, read-only assets that are opened by path.
std::string StreamingAssetsFolder();

/// The whole file, without a leading byte order mark. Null when it cannot be read; a missing file is not logged.
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<std::byte>> ReadBytes(const std::string& path);

/// Every write replaces the file atomically: the content goes to a temporary file beside it, which is synced and
/// renamed over the old one, and the folder is synced. A reader, or the next start after a crash, sees the old
/// content or the new one, never a part. The folder must exist.
bool WriteText(const std::string& path, std::string_view text);
bool WriteBytes(const std::string& path, std::span<const std::byte> bytes);

bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

/// True for something that exists and may not be written: no write permission bit is set, the file system is
/// mounted read-only, or this process is refused. False when nothing is there.
bool IsReadOnly(const std::string& path);

/// Makes the folder with any missing parents. True when it exists afterwards.
bool CreateFolders(const std::string& path);

/// Deletes a file (not a folder). True when it was there and is gone.
bool DeleteFile(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder = false;

    bool operator==(const FolderEntry&) const = default;
};

/// What the folder holds, sorted by name, without "." and "..". Empty when it cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& path);

/// `root/relative` when that stays inside `root`, with symbolic links followed as far as the path exists; null for an
/// absolute path, one whose ".." segments climb out of `root`, one that a link leads out of, or one holding a NUL.
/// Inner ".." segments are resolved: "a/../b" gives `root/b`. An empty `relative` gives `root`. The result is
/// lexically normal.
std::optional<std::string> ResolveInside(const std::string& root, std::string_view relative);

}  // namespace Reelplot::Engine::Files
