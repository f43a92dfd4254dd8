#pragma once

#include "engine/assets/logical_path.h"
#include "engine/assets/resource_kind.h"
#include "engine/base/names.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A zip file of resources. Its entries are found by logical path as built-in resources are, and read whole;
/// every read checks the entry's CRC, so damage shows as a failed read, never as wrong bytes. Main thread only.
class AssetBundle {
public:
    /// Nothing if the file is missing, truncated or inconsistent; `error` then says why.
    static std::unique_ptr<AssetBundle> OpenFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<AssetBundle> OpenMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    /// Lets go of the file or the bytes. Afterwards the bundle has no entries and every read fails.
    void Unload();
    bool IsLoaded() const;

    /// Entry names as stored, folders left out.
    const std::vector<std::string>& EntryNames() const;
    /// The entry name for a logical path, found without extension and ignoring letter case.
    std::optional<std::string> FindEntry(std::string_view logicalPath, ResourceKind kind = ResourceKind::Any) const;
    /// The entries under a logical folder and its subfolders, as `ResourceIndex::List` gives them.
    std::vector<ResourceEntry> ListEntries(std::string_view logicalFolder, ResourceKind kind = ResourceKind::Any) const;

    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view entryName) const;
    /// Without a leading byte order mark.
    std::optional<std::string> ReadText(std::string_view entryName) const;

    /// Writes the entry to a file under `cacheFolder` once, and gives its path, for what is played from a file
    /// rather than memory, such as a clip. The file is kept for later runs; a bundle with other contents uses
    /// another subfolder. An entry whose name would lead outside the folder is refused.
    std::optional<std::string> ExtractToCache(std::string_view entryName, const std::string& cacheFolder) const;
    /// The same under the data folder's "cache/bundles".
    std::optional<std::string> ExtractToCache(std::string_view entryName) const;

private:
    struct Impl;

    explicit AssetBundle(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace Reelplot::Engine
