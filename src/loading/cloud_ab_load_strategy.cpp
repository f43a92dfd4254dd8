/*
 * Serves bundles from the network and keeps a copy of each download in a device folder.
 * LoadAssetAsync asks the open bundles first, then the device copy, then the network, and stops at
 * the first source that yields a bundle. The steps share one completion, so the caller is answered
 * once whichever step delivers. Initialize must come before the loads, because it sets the address
 * prefix and the cache folder that the file paths are built from.
 */
#include "loading/cloud_ab_load_strategy.h"

#include "engine/platform/files.h"
#include "foundation/log_manager.h"
#include "loading/bundle_request.h"
#include "loading/cdn_download.h"
#include "loading/traffic_monitor.h"

#include <algorithm>

namespace Reelplot {

void CloudABLoadStrategy::Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string pathPrefix) {
    config = std::move(settings);
    cdnPrefix = std::move(pathPrefix);
    // Without a game name the cache sits straight in the data folder.
    const std::string gameName = config && config->GameName ? *config->GameName : std::string();
    // With the game name "Demo" this is the data folder plus "/Demo/AssetBundles".
    localCachePrefix = Files::DataFolder() + "/" + (gameName.empty() ? "" : gameName + "/") + "AssetBundles";
    loads.reading = {StrategyName(), {}};
}

Asset CloudABLoadStrategy::LoadAssetSync(const std::string& path, AssetType type) {
    return loads.CachedAsset(path, type);
}

std::optional<std::string> CloudABLoadStrategy::GetLocalCachePath(const std::string& cdnUrl) const {
    std::string relative =
        cdnUrl.starts_with(cdnPrefix) && !cdnPrefix.empty() ? cdnUrl.substr(cdnPrefix.size()) : cdnUrl;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::size_t start = relative.find_first_not_of('/');
    // Leading slashes go, so that the path is read as relative to the cache folder. A path of
    // slashes alone becomes empty and has no cache file.
    relative.erase(0, start == std::string::npos ? relative.size() : start);
    if (relative.empty())
        return std::nullopt;
    return Files::ResolveInside(localCachePrefix, relative);
}

std::string CloudABLoadStrategy::ToRequestUri(const std::string& path) {
    if (path.empty() || path.starts_with("http://") || path.starts_with("https://"))
        return path;
    std::string address = path;
    std::replace(address.begin(), address.end(), '\\', '/');
    return address;
}

Routine CloudABLoadStrategy::LoadAssetAsync(std::string cdnUrl, AssetType type, AssetCallback callback,
                                            bool /*isPreload*/) {
    // Made first, so that each way out below can answer the caller through it.
    const LoadCompletion completion(std::move(callback), loads.cacheManager, cdnUrl);
    auto answered = std::make_shared<bool>(false);
    co_await loads.AnswerFromOpenBundle(cdnUrl, type, completion, answered);
    if (*answered)
        co_return;

    const std::optional<std::string> localPath = GetLocalCachePath(cdnUrl);
    if (!localPath) {
        // A document's path must not make the download land outside the cache.
        LogManager::Error(LogTag::General, "[{}] 缓存路径超出缓存目录，拒绝加载: {}", StrategyName(), cdnUrl);
        completion.FinishWithNull();
        co_return;
    }
    // No suspension lies between the check of answered and this insert, so no other load can start
    // a fetch of the same address in between.
    loads.loadingABUrls.insert(cdnUrl);
    // The flag is still false here and now tells whether the device copy opened.
    co_await LoadFromDeviceCache(cdnUrl, *localPath, type, completion, answered);
    if (!*answered)
        co_await LoadFromCDN(cdnUrl, *localPath, type, completion);
    // Does nothing when an asset or a null was already delivered; otherwise it answers for a
    // failed download.
    completion.FinishWithNull();
    // Released only after the bundle has been cached, so that loads waiting for this fetch find it
    // under the address.
    loads.loadingABUrls.erase(cdnUrl);
}

Routine CloudABLoadStrategy::LoadFromDeviceCache(std::string cdnUrl, std::string localPath, AssetType type,
                                                 LoadCompletion completion, std::shared_ptr<bool> served) {
    auto response = std::make_shared<BundleResponse>();
    co_await RequestBundleFile(ToRequestUri(localPath), response);
    if (!response->succeeded)
        co_return;  // As a rule, not downloaded yet.
    if (response->downloadedBytes > 0)
        if (TrafficMonitor* monitor = TrafficMonitor::Instance())
            monitor->RecordTraffic(response->downloadedBytes, "AB包(本地缓存)", localPath);
    // The file was there but is no readable bundle. With served left false, the caller goes on to
    // the network, which writes a new copy.
    if (!response->bundle) {
        // A damaged copy is no use to any later run either.
        Files::DeleteFile(localPath);
        co_return;
    }
    *served = true;
    // Served is set even if the asset then cannot be taken out: a bundle that opens is not
    // downloaded again for a missing entry.
    loads.CacheBundle(cdnUrl, response->bundle);
    co_await loads.TakeAsset(response->bundle, cdnUrl, type, completion, localPath);
}

Routine CloudABLoadStrategy::LoadFromCDN(std::string cdnUrl, std::string localPath, AssetType type,
                                         LoadCompletion completion) {
    // The function holds a plain pointer to this strategy, which must therefore outlive the fetch;
    // the path is captured by value.
    CdnFetch fetch{StrategyName(), "AB包(CDN)",
                   [this, localPath](std::string_view bytes) { return KeepDownloaded(bytes, localPath); }};
    auto bundle = std::make_shared<BundleRef>();
    co_await FetchBundleFromCdn(cdnUrl, std::move(fetch), bundle);
    if (!*bundle)
        co_return;
    loads.CacheBundle(cdnUrl, *bundle);
    co_await loads.TakeAsset(*bundle, cdnUrl, type, completion, cdnUrl);
}

BundleRef CloudABLoadStrategy::KeepDownloaded(std::string_view bytes, const std::string& localPath) const {
    // Read in place from the device copy, so that a large clip's bytes are not held in memory for the whole run.
    if (routineRunner && SaveToLocalCache(bytes, localPath))
        return OpenDownloadedBundle(localPath);
    return OpenBundleBytes(bytes);
}

bool CloudABLoadStrategy::SaveToLocalCache(std::string_view bytes, const std::string& localPath) const {
    // Zero bytes are not written, so no empty file is left to be found as a device copy later.
    if (bytes.empty())
        return false;
    std::string error;
    if (WriteDownload(localPath, bytes, &error))
        return true;
    LogManager::Error(LogTag::General, "[{}] 保存本地缓存失败: {}, 错误: {}", "Cloud AB", localPath, error);
    return false;
}

}  // namespace Reelplot
