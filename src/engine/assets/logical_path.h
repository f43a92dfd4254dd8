#pragma once

#include "engine/assets/resource_kind.h"
#include "engine/base/names.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A relative path with "/" between its parts, and no empty or "." parts. Nothing for a path that is absolute or
/// climbs with "..", as such a path must find nothing.
std::optional<std::string> NormalizeRelativePath(std::string_view path);

/// What a resource is found by: its folded path without the extension. "Configs/ChapterList.json" and
/// "configs/chapterlist" share "configs/chapterlist".
std::optional<std::string> LogicalKey(std::string_view path, bool dropExtension);

/// A resource found by logical path.
struct ResourceEntry {
    /// As stored, without the extension: "GameProduceFiles/Configs/ChapterList".
    std::string logicalPath;
    /// The real file, or the bundle's entry name.
    std::string location;
};

/// Files by logical path, found without extension and ignoring letter case. When several share one, the earliest
/// layer with a file of the kind asked wins, then the kind's preferred extension.
class LogicalPathTable {
public:
    /// `name` is relative to the root, with its extension. False, and nothing added, if it climbs out of the root.
    bool Add(std::string_view name, std::string location, int layer);

    const ResourceEntry* Find(std::string_view logicalPath, ResourceKind kind) const;
    /// One entry for each logical path under `logicalFolder` and its subfolders ("" for all), sorted by path.
    std::vector<ResourceEntry> List(std::string_view logicalFolder, ResourceKind kind) const;
    std::size_t Size() const { return count; }

private:
    struct Candidate {
        ResourceEntry entry;
        std::string extension;
        int layer = 0;
    };

    static const Candidate* Choose(const std::vector<Candidate>& candidates, ResourceKind kind);

    std::map<std::string, std::vector<Candidate>, std::less<>> byKey;
    std::size_t count = 0;
};

}  // namespace Reelplot::Engine
