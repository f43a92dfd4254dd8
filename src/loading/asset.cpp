/*
 * Tells what an asset holds and whether it is still usable, and maps asset types to resource kinds
 * and message names. The case numbers in both index switches follow the order of the variant's
 * alternatives and must change with it.
 */
#include "loading/asset.h"

namespace Reelplot {

bool Asset::IsLive() const {
    switch (value.index()) {
    // The constructor never stores a null pointer, so the question goes to the texture itself,
    // which can be gone while the pointer still holds it.
    case 1: return static_cast<bool>(*std::get<TextureRef>(value));
    case 2: return static_cast<bool>(*std::get<SpriteRef>(value));
    case 0: return false;
    default: return true;
    }
}

AssetType Asset::Type() const {
    switch (value.index()) {
    case 1: return AssetType::Texture;
    case 2: return AssetType::Sprite;
    case 3: return AssetType::AudioClip;
    case 4: return AssetType::VideoClip;
    // An empty asset also lands here and answers `Text`, which is why `Is` checks `IsLive` first.
    default: return AssetType::Text;
    }
}

ResourceKind ResourceKindOf(AssetType type) {
    switch (type) {
    case AssetType::Texture:
    case AssetType::Sprite: return ResourceKind::Image;
    case AssetType::AudioClip: return ResourceKind::Audio;
    case AssetType::VideoClip: return ResourceKind::Video;
    case AssetType::Text: return ResourceKind::Text;
    }
    return ResourceKind::Any;
}

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Texture: return "Texture";
    case AssetType::Sprite: return "Sprite";
    case AssetType::AudioClip: return "AudioClip";
    case AssetType::VideoClip: return "VideoClip";
    case AssetType::Text: return "TextAsset";
    }
    return "?";
}

}  // namespace Reelplot
