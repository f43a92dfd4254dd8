#pragma once

#include "engine/base/names.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// What a look-up asks for, which decides among files that share a logical path.
enum class ResourceKind {
    /// Whatever is there.
    Any,
    /// .json, .txt, .bytes
    Text,
    /// .png, .jpg, .jpeg, .webp
    Image,
    /// .mp3, .ogg, .wav
    Audio,
    /// .mp4, .mov, .webm, .m4v
    Video,
    /// The extensions the game registers.
    Template,
};

/// The extensions of a kind, in lowercase with the dot, most preferred first. Empty for `Any`.
std::vector<std::string> ExtensionsOf(ResourceKind kind);

/// Sets which extensions hold templates for this run, most preferred first: `SetTemplateExtensions({".prefab"})`.
void SetTemplateExtensions(std::vector<std::string> extensions);

/// How much `kind` wants a file with `extension` (lowercase, with the dot): lower is better, none if not at all.
/// `Any` takes every file, the known kinds' extensions first.
int ExtensionRank(ResourceKind kind, std::string_view extension);
constexpr int unwantedRank = 1 << 20;

}  // namespace Reelplot::Engine
