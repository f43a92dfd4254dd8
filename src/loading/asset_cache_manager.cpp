/*
 * Keeps loaded assets and open bundles in separate maps keyed by path, plus a list of keys that
 * bounds what synchronous loads leave behind. Lookups treat a null entry as absent. The bundle map
 * and the source map are written and erased together, so they hold the same keys. Nothing is
 * evicted on insertion: the limit takes effect when a caller asks ShouldCleanSyncCache and then
 * calls CleanOldestSyncCache, which evicts through UnloadAB.
 */
#include "loading/asset_cache_manager.h"

#include "loading/asset_decoding.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

void AssetCacheManager::Initialize(std::shared_ptr<const AutoPackConfigure> settings) {
    config = std::move(settings);
}

Asset AssetCacheManager::GetCachedAsset(std::string_view keyPath, AssetType type) {
    const auto found = assetDict.find(std::string(keyPath));
    if (found == assetDict.end() || !found->second)
        return {};
    if (found->second.Type() == type)
        return found->second;
    // The sprite replaces the texture under the same key, so the next sprite request passes the
    // type check above and builds nothing. If no sprite can be made, the texture stays cached as
    // it was.
    if (type == AssetType::Sprite && found->second.Type() == AssetType::Texture) {
        SpriteRef sprite = MakeSprite(found->second.As<Texture>());
        if (!sprite)
            return {};
        found->second = Asset(sprite);
        return found->second;
    }
    return {};
}

void AssetCacheManager::CacheAsset(std::string_view keyPath, Asset asset) {
    if (keyPath.empty() || !asset)
        return;
    assetDict[std::string(keyPath)] = std::move(asset);
}

bool AssetCacheManager::IsAssetCached(std::string_view keyPath) const {
    const auto found = assetDict.find(std::string(keyPath));
    return found != assetDict.end() && found->second;
}

void AssetCacheManager::RemoveAsset(std::string_view keyPath) {
    assetDict.erase(std::string(keyPath));
}

BundleRef AssetCacheManager::GetCachedAB(std::string_view keyPath) const {
    const auto found = abDict.find(std::string(keyPath));
    // Bundles are shared, so another holder may have closed this one while it is still in the map;
    // it then counts as absent.
    if (found == abDict.end() || !found->second || !found->second->IsLoaded())
        return nullptr;
    return found->second;
}

bool AssetCacheManager::IsABCached(std::string_view keyPath) const {
    return GetCachedAB(keyPath) != nullptr;
}

void AssetCacheManager::CacheAB(std::string_view keyPath, BundleRef ab, AssetBundleSourceType sourceType) {
    if (keyPath.empty() || !ab)
        return;
    const std::string key(keyPath);
    abDict[key] = std::move(ab);
    abSourceDict[key] = sourceType;
}

void AssetCacheManager::UnloadAB(std::string_view keyPath) {
    if (keyPath.empty())
        return;
    const std::string key(keyPath);
    assetDict.erase(key);
    // Bundles from the network stay open, so that a later load takes the asset out again without a request.
    const StorageMethod method = config ? config->StorageMethod : StorageMethod::Local;
    // Without settings the method counts as Local. For the other methods the asset is already
    // gone, but the bundle and its source mark stay.
    if (method != StorageMethod::Local)
        return;
    const auto found = abDict.find(key);
    if (found == abDict.end())
        return;
    // The bundle is passed by reference to the map's own entry, so it must be closed before that
    // entry is erased.
    UnloadAssetBundleBySource(key, found->second, false);
    abDict.erase(found);
    abSourceDict.erase(key);
}

void AssetCacheManager::UnloadAssetBundleBySource(std::string_view /*keyPath*/, const BundleRef& ab,
                                                  bool /*unloadAllLoadedObjects*/) {
    // Both kinds of source close the same way here, and nothing read from a bundle depends on it staying open.
    if (ab)
        ab->Unload();
}

void AssetCacheManager::RecordSyncLoadedAsset(std::string_view keyPath) {
    // Recording a key again does not move it: after A, B, A the list is A, B, and A is evicted
    // first.
    if (std::find(hadGetAssetKeys.begin(), hadGetAssetKeys.end(), keyPath) == hadGetAssetKeys.end())
        hadGetAssetKeys.emplace_back(keyPath);
}

bool AssetCacheManager::ShouldCleanSyncCache() const {
    // True from the 200th distinct key on, not only beyond it.
    return static_cast<int>(hadGetAssetKeys.size()) >= MaxHadGetAssetsVolume;
}

void AssetCacheManager::CleanOldestSyncCache() {
    if (hadGetAssetKeys.empty())
        return;
    const std::string oldest = hadGetAssetKeys.front();
    UnloadAB(oldest);
    // The key leaves the list even when UnloadAB kept its bundle open, so each call shortens the
    // list by one.
    hadGetAssetKeys.erase(hadGetAssetKeys.begin());
}

std::string AssetCacheManager::GetCacheStats() const {
    return fmt::format("[缓存统计] 资源: {}, AB包: {}, AB来源标记: {}, 同步加载追踪: {}/{}", assetDict.size(),
                       abDict.size(), abSourceDict.size(), hadGetAssetKeys.size(), MaxHadGetAssetsVolume);
}

}  // namespace Reelplot
