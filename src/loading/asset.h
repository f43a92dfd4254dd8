#pragma once

#include "engine/assets/resource_kind.h"
#include "engine/media/audio_clip.h"
#include "engine/media/video_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Reelplot {

/// A text resource, UTF-8.
struct TextAsset {
    std::string text;
    std::string name;
};

/// A loaded asset of one type, shared by the cache and every caller; null when there is none.
template <class T>
using AssetRef = std::shared_ptr<const T>;
using TextureRef = AssetRef<Texture>;
using SpriteRef = AssetRef<Sprite>;
using AudioClipRef = AssetRef<AudioClip>;
using VideoClipRef = AssetRef<VideoClip>;
using TextAssetRef = AssetRef<TextAsset>;

/// The types that can be loaded by path.
enum class AssetType { Texture, Sprite, AudioClip, VideoClip, Text };

template <class T>
struct AssetTypeOf;
template <AssetType type>
struct AssetTypeIs {
    static constexpr AssetType value = type;
};
template <>
struct AssetTypeOf<Texture> : AssetTypeIs<AssetType::Texture> {};
template <>
struct AssetTypeOf<Sprite> : AssetTypeIs<AssetType::Sprite> {};
template <>
struct AssetTypeOf<AudioClip> : AssetTypeIs<AssetType::AudioClip> {};
template <>
struct AssetTypeOf<VideoClip> : AssetTypeIs<AssetType::VideoClip> {};
template <>
struct AssetTypeOf<TextAsset> : AssetTypeIs<AssetType::Text> {};

template <class T>
concept LoadableAsset = requires {
    AssetTypeOf<T>::value;
};

/// Any loaded asset, or none. What the cache stores and the strategies hand back.
class Asset {
public:
    Asset() = default;
    template <LoadableAsset T>
    Asset(AssetRef<T> asset) {
        if (asset)
            value = std::move(asset);
    }

    /// There, and not gone with the window that its texture lived in.
    bool IsLive() const;
    explicit operator bool() const { return IsLive(); }
    /// The type held; meaningful only when something is held.
    AssetType Type() const;
    bool Is(AssetType type) const { return IsLive() && Type() == type; }

    /// The asset when it is a live `T`, else null.
    template <LoadableAsset T>
    AssetRef<T> As() const {
        if (!Is(AssetTypeOf<T>::value))
            return nullptr;
        return std::get<AssetRef<T>>(value);
    }

    bool operator==(const Asset& other) const = default;

private:
    std::variant<std::monostate, TextureRef, SpriteRef, AudioClipRef, VideoClipRef, TextAssetRef> value;
};

/// Receives a loaded asset, or a null one when the load failed.
using AssetCallback = std::function<void(Asset asset)>;

/// What a resource look-up asks for, so that the file of the right kind wins among those of one logical path.
ResourceKind ResourceKindOf(AssetType type);
/// For messages.
std::string_view AssetTypeName(AssetType type);

}  // namespace Reelplot
