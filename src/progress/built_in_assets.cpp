/*
 * Finds a built-in resource by logical path and asset kind and decodes it within the call; an
 * empty path or an unknown resource gives null.
 */
#include "progress/built_in_assets.h"

#include "engine/assets/resource_index.h"
#include "loading/asset_decoding.h"

namespace Reelplot {

SpriteRef LoadBuiltInSprite(const std::string& path) {
    if (path.empty())
        return nullptr;
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(AssetType::Sprite));
    // The file is decoded as a texture, from which the sprite is then made.
    return file ? MakeSprite(AssetFromFile(AssetType::Texture, *file).As<Texture>()) : nullptr;
}

AudioClipRef LoadBuiltInAudioClip(const std::string& path) {
    if (path.empty())
        return nullptr;
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(AssetType::AudioClip));
    return file ? AssetFromFile(AssetType::AudioClip, *file).As<AudioClip>() : nullptr;
}

}  // namespace Reelplot
