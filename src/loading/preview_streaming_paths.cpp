/*
 * Turns an asset key into the places where its file may lie. The key is first reduced to a path
 * below the content root, then expanded into one candidate per extension if it has none, and each
 * candidate becomes either a URL to fetch or a disk path to read. Both of those last steps refuse
 * a path that leaves the root by returning an empty string, which callers must treat as no
 * candidate.
 */
#include "engine/platform/files.h"
#include "engine/text/letter_case.h"
#include "loading/contained_path.h"
#include "loading/preview_streaming_strategy.h"

#include <algorithm>

namespace Reelplot {
namespace {

constexpr std::string_view contentFolder = "GameProduceFiles";
constexpr std::string_view fallbackFolder = "GameResources";

/// The anchors are ASCII, and byte offsets must stay where they are.
char AsciiLower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character + 32) : character;
}

std::string ContentRoot() {
    return Files::StreamingAssetsFolder() + "/" + std::string(contentFolder);
}

std::string ForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

/// Where a file of the content root lies: `root`, then the fallback folder when asked, then the relative path.
std::string JoinUnderRoot(std::string_view relative, bool useFallback) {
    std::string path = ContentRoot() + "/";
    if (useFallback)
        path += std::string(fallbackFolder) + "/";
    return ForwardSlashes(path + std::string(relative));
}

/// Where the extension of the last part starts; the end when it has none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/clip" has no extension and yields its
    // full length, while "clips/a.mp4" yields 7.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return path.size();
    return dot;
}

}  // namespace

// Keeps what follows the first match, wherever it stands, ignoring ASCII case; anything before the
// anchor is lost too. Without a match the input comes back whole.
std::string PreviewStreamingStrategy::TrimAfter(std::string_view input, std::string_view anchor) {
    const auto sameLetter = [](char left, char right) { return AsciiLower(left) == AsciiLower(right); };
    const auto found = std::search(input.begin(), input.end(), anchor.begin(), anchor.end(), sameLetter);
    if (found == input.end())
        return std::string(input);
    return std::string(found + static_cast<std::ptrdiff_t>(anchor.size()), input.end());
}

std::string PreviewStreamingStrategy::NormalizeRelativePath(std::string_view rawPath) {
    if (rawPath.empty())
        return {};
    std::string path = ForwardSlashes(std::string(rawPath));
    path = TrimAfter(path, "StreamingAssets/GameProduceFiles/");
    path = TrimAfter(path, "GameProduceFiles/");
    // For example "D:/x/StreamingAssets/GameProduceFiles/Resources/ui/a" is "Resources/ui/a" by
    // now and ends as "ui/a"; 10 is the length of the prefix.
    if (StartsWithIgnoreCase(path, "Resources/"))
        path.erase(0, 10);
    // When nothing but slashes is left the search gives npos, and the minimum turns that into
    // erasing the whole string.
    path.erase(0, std::min(path.find_first_not_of('/'), path.size()));
    return path;
}

std::vector<std::string> PreviewStreamingStrategy::BuildCandidateRelativePaths(std::string_view keyPath,
                                                                               AssetType type) {
    const std::string normalized = NormalizeRelativePath(keyPath);
    if (normalized.empty())
        return {};
    const std::size_t extension = ExtensionStart(normalized);
    if (extension < normalized.size())
        return {normalized};
    std::string stem = normalized;
    // Cannot empty the stem, since normalizing has removed leading slashes.
    while (stem.ends_with('/'))
        stem.pop_back();
    std::vector<std::string> candidates;
    const auto add = [&candidates, &stem](const auto& extensions) {
        for (const std::string_view suffix : extensions)
            candidates.push_back(stem + std::string(suffix));
    };
    // Array order is the order of trial: "ui/icon" as a texture gives .png, .jpg, .jpeg, then
    // .webp. Types other than video and audio are treated as pictures.
    if (type == AssetType::VideoClip)
        add(videoExtensions);
    else if (type == AssetType::AudioClip)
        add(audioExtensions);
    else
        add(textureExtensions);
    return candidates;
}

std::string PreviewStreamingStrategy::BuildRequestUrlForCandidate(std::string_view relative, bool useFallback) {
    // The key comes from story and server documents: it must not reach beyond the content root.
    if (!StaysInsideRoot(relative))
        return {};
    std::string path = JoinUnderRoot(relative, useFallback);
    if (StartsWithIgnoreCase(path, "http://") || StartsWithIgnoreCase(path, "https://") ||
        StartsWithIgnoreCase(path, "file://"))
        return path;
    // The streaming-assets folder is absolute already: the command line makes the content folder so.
    if (path.size() > 2 && path[1] == ':')
        return "file:///" + path;
    return "file://" + path;
}

std::string PreviewStreamingStrategy::BuildAbsolutePath(std::string_view relative) {
    if (!StaysInsideRoot(relative))
        return {};
    std::string direct = JoinUnderRoot(relative, false);
    // A path that already names the fallback folder must not have it added twice.
    if (Files::Exists(direct) || StartsWithIgnoreCase(relative, "GameResources/"))
        return direct;
    const std::string fallback = JoinUnderRoot(relative, true);
    // When neither file exists the direct path is still returned, so the caller has to check for
    // existence.
    return Files::Exists(fallback) ? fallback : direct;
}

}  // namespace Reelplot
