/*
 * Lists resource folders once into a logical path table and answers look-ups from it, while
 * streaming assets are looked for on disk at each call. A folder's position in the list is its
 * layer, so the order decides which file wins. The built-in index lives in the run's state, is
 * made by the first look-up and is made again after a rescan. Links are followed only as far as
 * they stay inside the folder they were found in.
 */
#include "engine/assets/resource_index.h"

#include "engine/assets/confined_path.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <filesystem>
#include <memory>

namespace Reelplot::Engine {
namespace {

namespace fs = std::filesystem;

struct BuiltInResourceState {
    // Null until the first look-up, and again after a rescan.
    std::unique_ptr<ResourceIndex> index;
};

/// The content folder's, then the assets folder's, `subfolder`.
std::vector<std::string> LayeredFolders(std::string_view subfolder) {
    std::vector<std::string> folders;
    // A root left empty is skipped; joined to the subfolder it would give a path relative to the
    // current folder.
    for (const std::string* root : {&Launch().contentFolder, &Launch().assetsFolder})
        if (!root->empty())
            folders.push_back((fs::path(*root) / subfolder).string());
    return folders;
}

}  // namespace

ResourceIndex::ResourceIndex(const std::vector<std::string>& folders) {
    // The layer is the position in the list even when a folder does not exist, which leaves the
    // order of the others unchanged.
    for (std::size_t layer = 0; layer < folders.size(); ++layer)
        AddFolder(folders[layer], static_cast<int>(layer));
}

void ResourceIndex::AddFolder(const std::string& folder, int layer) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    const fs::path root(folder);
    // Links to folders are not descended into, which is the iterator's default, so a link cycle
    // cannot trap the walk. The error-code forms keep a failed step from throwing; such a step
    // ends the loop instead.
    for (fs::recursive_directory_iterator at(root, fs::directory_options::skip_permission_denied, error), end;
         !error && at != end; at.increment(error)) {
        // Kept apart from `error`, so that one unreadable entry is skipped without ending the
        // whole listing.
        std::error_code entryError;
        if (!at->is_regular_file(entryError))
            continue;
        // A link may point anywhere; only what lies inside the folder counts.
        if (at->is_symlink(entryError) && !ResolvesInside(folder, at->path().string()))
            continue;
        // The name is made relative with "/" separators, as the table expects; the location keeps
        // the folder's own path in front.
        table.Add(at->path().lexically_relative(root).generic_string(), at->path().string(), layer);
    }
    // What was listed before the failure stays in the table.
    if (error)
        LogWarning("resources: cannot list all of {}: {}", folder, error.message());
}

std::optional<std::string> ResourceIndex::Find(std::string_view logicalPath, ResourceKind kind) const {
    const ResourceEntry* found = table.Find(logicalPath, kind);
    return found ? std::optional<std::string>(found->location) : std::nullopt;
}

std::vector<ResourceEntry> ResourceIndex::List(std::string_view logicalFolder, ResourceKind kind) const {
    return table.List(logicalFolder, kind);
}

// The reference is good until RescanBuiltInResources, which destroys the index it refers to.
const ResourceIndex& BuiltInResources() {
    BuiltInResourceState& state = RunState<BuiltInResourceState>();
    if (!state.index)
        state.index = std::make_unique<ResourceIndex>(LayeredFolders("resources"));
    return *state.index;
}

void RescanBuiltInResources() {
    // If no state exists yet, nothing has been indexed and there is nothing to drop.
    if (BuiltInResourceState* state = ExistingRunState<BuiltInResourceState>())
        state->index.reset();
}

std::optional<std::string> FindResource(std::string_view logicalPath, ResourceKind kind) {
    return BuiltInResources().Find(logicalPath, kind);
}

std::vector<ResourceEntry> ListResources(std::string_view logicalFolder, ResourceKind kind) {
    return BuiltInResources().List(logicalFolder, kind);
}

std::optional<std::string> FindStreamingAsset(std::string_view relativePath) {
    for (const std::string& folder : LayeredFolders("streaming")) {
        std::optional<std::string> path = PathInside(folder, relativePath);
        // Whether a relative path is acceptable does not depend on the folder, so one refusal
        // settles it for the rest.
        if (!path)
            return std::nullopt;
        std::error_code error;
        // A file that is absent, or a link that leads out of this folder, lets the search go on to
        // the next one.
        if (fs::is_regular_file(*path, error) && ResolvesInside(folder, *path))
            return path;
    }
    return std::nullopt;
}

}  // namespace Reelplot::Engine
