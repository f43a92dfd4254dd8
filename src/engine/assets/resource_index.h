#pragma once

#include "engine/assets/logical_path.h"
#include "engine/assets/resource_kind.h"
#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// The files under some folders by logical path: "GameProduceFiles/Configs/ChapterList" finds
/// "gameproducefiles/configs/chapterlist.json". An earlier folder overlays a later one: what it lacks of a kind is
/// taken from the next. Files are listed once, when the index is made.
class ResourceIndex {
public:
    /// Folders that do not exist are passed over.
    explicit ResourceIndex(const std::vector<std::string>& folders);

    /// The real file, or nothing.
    std::optional<std::string> Find(std::string_view logicalPath, ResourceKind kind = ResourceKind::Any) const;
    /// Everything under a logical folder and its subfolders, each logical path once, sorted by it.
    std::vector<ResourceEntry> List(std::string_view logicalFolder, ResourceKind kind = ResourceKind::Any) const;
    std::size_t FileCount() const { return table.Size(); }

private:
    void AddFolder(const std::string& folder, int layer);

    LogicalPathTable table;
};

/// The run's built-in resources: `<content>/resources/` over `<assets>/resources/` of the launch options, indexed
/// on first use.
const ResourceIndex& BuiltInResources();
/// Forgets the index, so that the next look-up sees files added since. Content does not change while the game runs;
/// tests that write it as they go call this.
void RescanBuiltInResources();
std::optional<std::string> FindResource(std::string_view logicalPath, ResourceKind kind = ResourceKind::Any);
std::vector<ResourceEntry> ListResources(std::string_view logicalFolder, ResourceKind kind = ResourceKind::Any);

/// A file of the streaming-assets folders by its exact relative path, `<content>/streaming/` first, then
/// `<assets>/streaming/`. Nothing for a path that would lead outside them.
std::optional<std::string> FindStreamingAsset(std::string_view relativePath);

}  // namespace Reelplot::Engine
