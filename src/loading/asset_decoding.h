#pragma once

#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// A sprite over the whole texture, with its pivot in the centre; null without a texture.
SpriteRef MakeSprite(const TextureRef& texture);

/// The asset of `type` that a file's bytes hold; none when they hold no such thing. Audio is decoded at once; a
/// video clip needs a file and is never made from bytes.
Asset AssetFromBytes(AssetType type, std::span<const std::byte> bytes, std::string_view name);

/// The asset of `type` in a file: a video clip refers to it, anything else is read whole. An audio clip is named by
/// `logicalPath`, the path it was asked for by, when there is one.
/// The video file at `path` as a clip asset; none when it is missing or holds no playable picture.
Asset ClipAsset(const std::string& path);
Asset AssetFromFile(AssetType type, const std::string& path, std::string_view logicalPath = {});

/// The file name without folders and extension.
std::string AssetNameOf(std::string_view path);
/// What an audio clip loaded by `logicalPath` is called while it plays ("Audio/rain"): the path without its extension.
std::string ClipNameOf(std::string_view logicalPath);

/// Decodes audio on the engine's worker thread, so that a long clip holds up no frame. `result` holds the clip,
/// or null, once the routine has ended.
Routine DecodeAudioInBackground(std::vector<std::byte> bytes, std::string name, std::shared_ptr<AudioClipRef> result);
Routine LoadAudioFileInBackground(std::string path, std::string name, std::shared_ptr<AudioClipRef> result);

}  // namespace Reelplot
