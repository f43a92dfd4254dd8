/*
 * Joins a relative path to a root by its text alone, and separately checks on disk, with links
 * followed, where an existing path really lies.
 */
#include "engine/assets/confined_path.h"

#include "engine/assets/logical_path.h"

#include <filesystem>

namespace Reelplot::Engine {

std::optional<std::string> PathInside(const std::string& root, std::string_view relative) {
    const std::optional<std::string> normalized = NormalizeRelativePath(relative);
    if (!normalized || normalized->empty())
        return std::nullopt;
    return (std::filesystem::path(root) / *normalized).string();
}

bool ResolvesInside(const std::string& root, const std::string& path) {
    std::error_code error;
    // Both sides are made canonical, since a link in the root itself would otherwise make the
    // comparison fail.
    const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
    if (error)
        return false;
    const std::filesystem::path realPath = std::filesystem::canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path relative = realPath.lexically_relative(realRoot);
    // Under "/a/b", "/a/b/c" gives "c" and passes, while "/a/bc" gives "../bc" and does not.
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace Reelplot::Engine
