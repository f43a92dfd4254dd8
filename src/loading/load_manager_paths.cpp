/*
 * Turns logical paths into the key paths of the storage methods. A path is cut to what follows its
 * root marker, loses its extension and is checked for staying inside the root; after that it is
 * joined to the storage prefix and, for the cloud methods, encoded as an address. The check comes
 * before joining and encoding so that it sees the plain relative path. A refused path becomes an
 * empty string, which the loading methods treat as a failed load.
 */
#include "engine/net/url.h"
#include "engine/platform/files.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "loading/build_settings_names.h"
#include "loading/contained_path.h"
#include "loading/load_manager.h"

#include <algorithm>

namespace Reelplot {
namespace {

constexpr std::string_view contentRoot = "GameProduceFiles/";

/// Where a path's extension starts: its last "." when that stands after the last "/", else the end. Folder names
/// with a "." in them ("chapter.one/intro") keep it.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return path.size();
    return dot;
}

/// Keeps what follows a root marker without its extension, or, without the marker, the path without an extension
/// that does not start it.
std::string CutAfterMarker(std::string_view path, std::size_t marker, std::size_t markerLength) {
    // With the content root as marker, "Assets/GameProduceFiles/a/rain.ogg" gives "a/rain".
    if (marker != std::string_view::npos) {
        const std::string_view kept = path.substr(marker + markerLength);
        return std::string(kept.substr(0, ExtensionStart(kept)));
    }
    // A dot at index 0 belongs to the name, so ".config" stays whole here.
    const std::size_t extension = ExtensionStart(path);
    return std::string(extension >= 1 ? path.substr(0, extension) : path);
}

std::string ForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

/// Two parts of a path, with one separator between them.
std::string CombinePath(std::string_view first, std::string_view second) {
    // A separator of either kind at the end of the first part is kept, so "a\" and "b" give "a\b";
    // callers turn the backslashes round afterwards.
    if (first.empty())
        return std::string(second);
    if (first.ends_with('/') || first.ends_with('\\'))
        return std::string(first) + std::string(second);
    return std::string(first) + "/" + std::string(second);
}

// True means that the path must be refused. The warning names the logical path, as the caller
// wrote it, rather than the shortened one that was tested.
bool RefuseOutsideRoot(std::string_view logicalPath, std::string_view relative) {
    if (StaysInsideRoot(relative))
        return false;
    LogManager::Warning(LogTag::General, "[LoadManager] 路径超出资源根目录，拒绝加载: {}", logicalPath);
    return true;
}

}  // namespace

// With `hasSelf` the root is put in front even when the path came without it: "Stories/intro.png"
// gives "GameProduceFiles/Stories/intro". As the extension is dropped, files that differ only in
// extension share one result.
std::string LoadManager::ToGameProduceFilesRelativePath(std::string_view fullAssetPath, bool hasSelf) {
    std::string relative = CutAfterMarker(fullAssetPath, fullAssetPath.find(contentRoot), contentRoot.size());
    return hasSelf ? std::string(contentRoot) + relative : relative;
}

std::string LoadManager::ToResourcesRelativePath(std::string_view fullAssetPath) {
    constexpr std::string_view marker = "Resources/";
    // In "Assets/GameResources/Resources/a/b.json" the first match, at 11, follows "Game" and is
    // passed over; the next, at 21, is taken and gives "a/b". The test for at least 4 keeps the
    // subtraction from wrapping below zero.
    std::size_t found = fullAssetPath.find(marker);
    // "GameResources/" is a folder of the content, not the resources folder.
    while (found != std::string_view::npos && found >= 4 && fullAssetPath.substr(found - 4, 4) == "Game")
        found = fullAssetPath.find(marker, found + 1);
    return CutAfterMarker(fullAssetPath, found, marker.size());
}

std::string LoadManager::CombineUrl(std::string_view baseUrl, std::string_view relativePath) {
    if (baseUrl.empty())
        return std::string(relativePath);
    if (relativePath.empty())
        return std::string(baseUrl);
    const std::size_t baseEnd = baseUrl.find_last_not_of('/');
    const std::size_t relativeStart = relativePath.find_first_not_of('/');
    const std::string_view base =
        baseEnd == std::string_view::npos ? std::string_view() : baseUrl.substr(0, baseEnd + 1);
    const std::string_view rest =
        relativeStart == std::string_view::npos ? std::string_view() : relativePath.substr(relativeStart);
    return std::string(base) + "/" + std::string(rest);
}

std::string LoadManager::EncodeUrlPath(std::string_view urlPath) {
    // A "%" anywhere is taken as a sign that the address is encoded already.
    if (urlPath.empty() || urlPath.find('%') != std::string_view::npos)
        return std::string(urlPath);
    std::string head;
    std::string_view rest = urlPath;
    if (urlPath.starts_with("http://") || urlPath.starts_with("https://")) {
        // The search starts 3 characters after the "://" begins, past its slashes, so it finds the
        // slash that ends the host. An address without one has no path to encode.
        const std::size_t slash = urlPath.find('/', urlPath.find("://") + 3);
        if (slash == std::string_view::npos)
            return std::string(urlPath);
        head = std::string(urlPath.substr(0, slash));
        rest = urlPath.substr(slash + 1);
    }
    std::vector<std::string> parts = Split(ForwardSlashes(std::string(rest)), "/");
    for (std::string& part : parts)
        if (!part.empty())
            part = ReplaceAll(EscapeFormValue(part), "+", "%20");
    const std::string joined = Join(parts, "/");
    return head.empty() ? joined : head + "/" + joined;
}

// The cloud methods share one prefix, the configured address followed by the name of the build
// target. Built-in resources have none, because their keys are relative.
std::string LoadManager::GeneratePathPrefix() const {
    switch (config->StorageMethod) {
    case StorageMethod::Local: return Files::StreamingAssetsFolder();
    case StorageMethod::Cloud:
    case StorageMethod::CloudNoCache:
        return ForwardSlashes(CombinePath(config->RuntimeLoadResPathPrefix.value_or(""),
                                          CustomMapBuildTargetReplica::EnumName(config->BuildTarget)));
    default: return {};
    }
}

std::string LoadManager::SpliceRealPath(const std::string& path) const {
    switch (config->StorageMethod) {
    case StorageMethod::Local: {
        const std::string relative = ToGameProduceFilesRelativePath(path, true);
        // With true the result starts with the content root in every case, so the substr below
        // stays in range and hands on just the part behind the root.
        if (RefuseOutsideRoot(path, std::string_view(relative).substr(contentRoot.size())))
            return {};
        return ForwardSlashes(CombinePath(Files::StreamingAssetsFolder(), relative));
    }
    case StorageMethod::Original: {
        std::string key = ForwardSlashes(ToResourcesRelativePath(path));
        return RefuseOutsideRoot(path, key) ? std::string() : key;
    }
    case StorageMethod::Cloud:
    case StorageMethod::CloudNoCache: {
        const std::string relative = ToGameProduceFilesRelativePath(path, true);
        if (RefuseOutsideRoot(path, std::string_view(relative).substr(contentRoot.size())))
            return {};
        // Encoding is the last step and covers prefix and path together; a "%" in either leaves
        // the whole address as it is.
        return EncodeUrlPath(CombineUrl(GeneratePathPrefix(), relative));
    }
    }
    return {};
}

}  // namespace Reelplot
