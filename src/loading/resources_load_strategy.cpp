/*
 * Loads assets from the built-in resources, making sprites out of textures on request. The
 * synchronous path asks the cache, then the exact key, then the key with image extensions, and
 * notes each key it serves as loaded synchronously. The asynchronous path goes straight to the
 * resources, caches what it finds and reports an estimated size as traffic. Both work without a
 * cache manager; they then simply keep nothing.
 */
#include "loading/resources_load_strategy.h"

#include "engine/assets/resource_index.h"
#include "foundation/log_manager.h"
#include "loading/asset_decoding.h"
#include "loading/traffic_monitor.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace Reelplot {
namespace {

std::optional<std::string> FindBuiltIn(const std::string& path, AssetType type) {
    if (path.empty())
        return std::nullopt;
    return FindResource(path, ResourceKindOf(type));
}

/// A built-in resource of exactly `type`. Images are textures only; sprites are made from them by the caller.
Asset LoadBuiltIn(const std::string& path, AssetType type) {
    if (type == AssetType::Sprite)
        return {};
    const std::optional<std::string> file = FindBuiltIn(path, type);
    return file ? AssetFromFile(type, *file, path) : Asset();
}

Routine LoadBuiltInInBackground(std::string path, AssetType type, std::shared_ptr<Asset> result) {
    // Waiting a frame first puts the lookup and any decoding after the frame in which the load was
    // requested.
    co_await NextFrame();
    if (type != AssetType::AudioClip) {
        *result = LoadBuiltIn(path, type);
        co_return;
    }
    const std::optional<std::string> file = FindBuiltIn(path, type);
    // The result is left as it was, so the caller must pass in an empty one to recognize a miss.
    if (!file)
        co_return;
    auto clip = std::make_shared<AudioClipRef>();
    co_await LoadAudioFileInBackground(*file, ClipNameOf(path), clip);
    *result = Asset(*clip);
}

/// A "." in the last part of the path with something after it.
bool HasExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // "icon.png" passes; "icon." fails for want of text after the dot, and "v1.2/icon" because its
    // dot lies in a folder name.
    return dot != std::string_view::npos && dot + 1 < path.size() && (slash == std::string_view::npos || dot > slash);
}

constexpr std::array<std::string_view, 5> imageExtensions{".png", ".jpg", ".jpeg", ".tga", ".bmp"};

/// A key that names its picture with the extension still on: the first of the image extensions under which a
/// texture is found, as a texture or as a sprite over it. A texture that makes no sprite lets the next one be tried.
Asset PictureUnderImageExtension(const std::string& path, AssetType type) {
    // A key with an extension has already been tried as it stands; going on would look for names
    // such as "a.png.png".
    if (path.empty() || HasExtension(path))
        return {};
    for (const std::string_view extension : imageExtensions) {
        const Asset texture = LoadBuiltIn(path + std::string(extension), AssetType::Texture);
        if (!texture)
            continue;
        if (type == AssetType::Texture)
            return texture;
        if (const SpriteRef sprite = MakeSprite(texture.As<Texture>()))
            return Asset(sprite);
    }
    return {};
}

std::int64_t TextureBytes(const Texture& texture) {
    // The cast widens the first factor, so the whole product is computed in 64 bits: 32768 by
    // 32768 at 4 bytes a pixel is 4294967296, too much for 32. A 1024 by 512 texture counts as
    // 2097152.
    return static_cast<std::int64_t>(texture.Width()) * texture.Height() * 4;
}

void Record(std::int64_t bytes, const std::string& path) {
    if (bytes <= 0)
        return;
    // Traffic is reported only while a monitor exists; otherwise the call does nothing.
    if (TrafficMonitor* monitor = TrafficMonitor::Instance())
        monitor->RecordTraffic(bytes, "Resources", path);
}

}  // namespace

void ResourcesLoadStrategy::Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string /*pathPrefix*/) {
    config = std::move(settings);
}

// Stores the asset and also notes the key as loaded synchronously. The asynchronous path calls
// CacheAsset alone, so its keys do not get that note.
void ResourcesLoadStrategy::Keep(const std::string& path, const Asset& asset) {
    if (!cacheManager)
        return;
    cacheManager->CacheAsset(path, asset);
    cacheManager->RecordSyncLoadedAsset(path);
}

Asset ResourcesLoadStrategy::LoadAssetSync(const std::string& path, AssetType type) {
    if (cacheManager) {
        if (Asset cached = cacheManager->GetCachedAsset(path, type)) {
            // A cache hit is noted as well, since the asset may have come in through an
            // asynchronous load that left no such note.
            cacheManager->RecordSyncLoadedAsset(path);
            return cached;
        }
    }
    if (Asset loaded = LoadBuiltIn(path, type)) {
        Keep(path, loaded);
        return loaded;
    }
    if (type != AssetType::Sprite && type != AssetType::Texture)
        return {};
    Asset picture = PictureUnderImageExtension(path, type);
    // Last resort for sprites: a texture under the bare key. A texture request needs no such step,
    // because LoadBuiltIn has already tried that exact key.
    if (!picture && type == AssetType::Sprite)
        picture = Asset(MakeSprite(LoadBuiltIn(path, AssetType::Texture).As<Texture>()));
    if (!picture)
        return {};
    Keep(path, picture);
    return picture.Is(type) ? picture : Asset();
}

Routine ResourcesLoadStrategy::LoadAssetAsync(std::string path, AssetType type, AssetCallback callback,
                                              bool /*isPreload*/) {
    // The nested routine hands its asset back through this shared holder.
    auto result = std::make_shared<Asset>();
    co_await LoadBuiltInInBackground(path, type, result);
    if (result->Is(type)) {
        if (cacheManager)
            cacheManager->CacheAsset(path, *result);
        Record(EstimateAssetSize(*result), path);
        if (callback)
            callback(*result);
        co_return;
    }
    if (type == AssetType::Sprite) {
        *result = {};
        // Sprites always get this far, since LoadBuiltIn answers that type with nothing. The
        // second pass costs one more frame and fetches the texture to build on.
        co_await LoadBuiltInInBackground(path, AssetType::Texture, result);
        const TextureRef texture = result->As<Texture>();
        if (const SpriteRef sprite = MakeSprite(texture)) {
            if (cacheManager)
                cacheManager->CacheAsset(path, Asset(sprite));
            // The texture is dereferenced only once a sprite has been made from it, and its pixels
            // are what is counted.
            Record(TextureBytes(*texture), path);
            if (callback)
                callback(Asset(sprite));
            co_return;
        }
    }
    LogManager::Warning(LogTag::General, "[{}策略] ❌ 加载失败: {}", StrategyName(), path);
    if (type == AssetType::VideoClip)
        LogManager::Error(LogTag::General,
                          "[{}策略] ⚠️⚠️⚠️ "
                          "视频加载失败，请检查路径是否正确，资源是否在Resources目录下",
                          StrategyName());
    if (callback)
        callback({});
}

std::int64_t ResourcesLoadStrategy::EstimateAssetSize(const Asset& asset) {
    if (!asset)
        return 0;
    switch (asset.Type()) {
    case AssetType::Texture: return TextureBytes(*asset.As<Texture>());
    case AssetType::Sprite: return TextureBytes(asset.As<Sprite>()->texture);
    case AssetType::AudioClip: {
        const AudioClipRef clip = asset.As<AudioClip>();
        // Length times frequency is a floating-point product that can land just below a whole
        // number, so it is rounded rather than cut off. Three seconds at 44100 Hz in stereo give
        // 132300 samples, and with 2 bytes per sample and channel 529200 bytes.
        const auto samples = static_cast<std::int64_t>(std::llround(double(clip->Length()) * clip->Frequency()));
        return samples * clip->Channels() * 2;
    }
    case AssetType::Text: return static_cast<std::int64_t>(asset.As<TextAsset>()->text.size());
    // A flat figure, whatever the length or size of the video.
    case AssetType::VideoClip: return 1024;
    }
    // Types without a case count as zero, which Record then ignores.
    return 0;
}

}  // namespace Reelplot
