/*
 * Both functions turn back slashes into forward ones first, then cut the front of the path, and
 * drop the extension last, so that each search has one kind of separator to look for.
 */
#include "foundation/clean_path_tool.h"

#include "engine/text/utf8.h"

namespace Reelplot {
namespace {

/// One pass each, so "///" becomes "//".
std::string ForwardSlashes(std::string_view path) {
    return ReplaceAll(ReplaceAll(path, "\\", "/"), "//", "/");
}

std::string WithoutExtension(std::string path) {
    const std::size_t lastSlash = path.rfind('/');
    const std::size_t lastDot = path.rfind('.');
    // A dot counts as an extension only behind the last slash: "v1.2/click" stays whole,
    // "v1.2/click.wav" loses ".wav".
    if (lastDot != std::string::npos && (lastSlash == std::string::npos || lastDot > lastSlash))
        path.erase(lastDot);
    return path;
}

}  // namespace

std::optional<std::string> CleanPathTool::CleanPathToResourcesNoEx(std::string_view path) {
    if (IsEmptyOrWhiteSpace(path))
        return std::nullopt;
    std::string cleaned = ForwardSlashes(path);
    constexpr std::string_view resources = "/Resources/";
    // Without "/Resources/" the whole path is kept, also when it merely starts with "Resources/".
    if (const std::size_t found = cleaned.find(resources); found != std::string::npos)
        cleaned.erase(0, found + resources.size());
    return WithoutExtension(std::move(cleaned));
}

std::optional<std::string> CleanPathTool::CleanNameNoEx(std::string_view path) {
    if (IsEmptyOrWhiteSpace(path))
        return std::nullopt;
    std::string cleaned = ForwardSlashes(path);
    if (const std::size_t lastSlash = cleaned.rfind('/'); lastSlash != std::string::npos)
        cleaned.erase(0, lastSlash + 1);
    return WithoutExtension(std::move(cleaned));
}

}  // namespace Reelplot
