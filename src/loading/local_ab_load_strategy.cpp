/*
 * Loads assets out of bundle files, with the shared state of open bundles and running loads kept
 * in `loads`. An asynchronous load first tries a bundle that is already open, and otherwise
 * fetches the file, caches the bundle and takes the asset from it. The synchronous load looks only
 * at what is cached, so it depends on an earlier asynchronous one.
 */
#include "loading/local_ab_load_strategy.h"

#include "foundation/log_manager.h"
#include "loading/bundle_request.h"
#include "loading/traffic_monitor.h"

#include <algorithm>

namespace Reelplot {

void LocalABLoadStrategy::Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string prefix) {
    config = std::move(settings);
    pathPrefix = std::move(prefix);
    loads.reading = {StrategyName(), {}};
}

Asset LocalABLoadStrategy::LoadAssetSync(const std::string& path, AssetType type) {
    return loads.CachedAsset(path, type);
}

// An empty path and one that already has a scheme pass unchanged; otherwise "a\b" becomes "a/b".
std::string LocalABLoadStrategy::ToRequestUri(const std::string& path) {
    if (path.empty() || path.find("://") != std::string::npos)
        return path;
    std::string address = path;
    std::replace(address.begin(), address.end(), '\\', '/');
    return address;
}

Routine LocalABLoadStrategy::LoadAssetAsync(std::string path, AssetType type, AssetCallback callback,
                                            bool /*isPreload*/) {
    const LoadCompletion completion(std::move(callback), loads.cacheManager, path);
    // A routine returns no value to its awaiter, so the answer comes back through this shared
    // flag. When it is set, the load ends before the path is marked as loading.
    auto answered = std::make_shared<bool>(false);
    co_await loads.AnswerFromOpenBundle(path, type, completion, answered);
    if (*answered)
        co_return;

    loads.loadingABUrls.insert(path);
    co_await FetchBundle(path, type, completion);
    // FetchBundle leaves without an answer when it fails, and this gives the caller its null.
    // After a success it relies on the completion having been finished already.
    completion.FinishWithNull();
    // The mark must go on every outcome, or the path would count as loading for good.
    loads.loadingABUrls.erase(path);
}

Routine LocalABLoadStrategy::FetchBundle(std::string path, AssetType type, LoadCompletion completion) {
    const std::string address = ToRequestUri(path);
    if (address.empty()) {
        LogManager::Error(LogTag::General, "[{}] URL格式无效: {}", StrategyName(), path);
        co_return;
    }
    auto response = std::make_shared<BundleResponse>();
    co_await RequestBundleFile(address, response);
    if (!response->succeeded) {
        LogManager::Error(LogTag::General, "[{}] 加载失败: {}, 错误: {}", StrategyName(), path, response->error);
        co_return;
    }
    // Traffic is recorded before the bundle is checked, so bytes that yielded no bundle are
    // counted as well.
    if (response->downloadedBytes > 0)
        if (TrafficMonitor* monitor = TrafficMonitor::Instance())
            monitor->RecordTraffic(response->downloadedBytes, "AB包(StreamingAssets)", path);
    if (!response->bundle) {
        LogManager::Error(LogTag::General, "[{}] AssetBundle 为空: {}", StrategyName(), path);
        co_return;
    }
    // The bundle is cached before the asset is taken, so it stays available to later requests even
    // if this asset is not found in it.
    loads.CacheBundle(path, response->bundle);
    co_await loads.TakeAsset(response->bundle, path, type, completion, path);
}

}  // namespace Reelplot
