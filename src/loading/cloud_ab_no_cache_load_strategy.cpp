/*
 * Serves bundles from the network through a scratch folder that is emptied when the strategy is
 * initialized. A load first asks the bundles already open or being fetched, then downloads, writes
 * the bytes to a scratch file and opens the bundle from there. The address is marked as loading
 * for the whole fetch, so that parallel loads of it share one download.
 */
#include "loading/cloud_ab_no_cache_load_strategy.h"

#include "engine/platform/files.h"
#include "loading/bundle_request.h"
#include "loading/cdn_download.h"

namespace Reelplot {

std::string CloudABNoCacheLoadStrategy::ScratchFolder() {
    return Files::DataFolder() + "/cache/streamed";
}

void CloudABNoCacheLoadStrategy::Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string pathPrefix) {
    config = std::move(settings);
    cdnPrefix = std::move(pathPrefix);
    // The clips folder lies below the scratch folder, so the clearing that follows empties it too.
    loads.reading = {StrategyName(), ScratchFolder() + "/clips"};
    // Belongs before the first load: bundles opened later read their data from files in this
    // folder.
    ClearFolderFiles(ScratchFolder());
}

Asset CloudABNoCacheLoadStrategy::LoadAssetSync(const std::string& path, AssetType type) {
    return loads.CachedAsset(path, type);
}

BundleRef CloudABNoCacheLoadStrategy::KeepDownloaded(std::string_view bytes, const std::string& cdnUrl) const {
    // A scratch file lets the bundle be read in place rather than held in memory for the rest of the run.
    const std::string file = ScratchFolder() + "/" + FileNameForAddress(cdnUrl);
    std::string error;
    if (WriteDownload(file, bytes, &error))
        return OpenDownloadedBundle(file);
    // Reached only when the file could not be written; the reason is dropped, as the load can
    // still go on from memory.
    return OpenBundleBytes(bytes);
}

Routine CloudABNoCacheLoadStrategy::LoadAssetAsync(std::string cdnUrl, AssetType type, AssetCallback callback,
                                                   bool /*isPreload*/) {
    const LoadCompletion completion(std::move(callback), loads.cacheManager, cdnUrl);
    auto answered = std::make_shared<bool>(false);
    co_await loads.AnswerFromOpenBundle(cdnUrl, type, completion, answered);
    if (*answered)
        co_return;

    loads.loadingABUrls.insert(cdnUrl);
    CdnFetch fetch{StrategyName(), "AB包(CDN无缓存)",
                   [this, cdnUrl](std::string_view bytes) { return KeepDownloaded(bytes, cdnUrl); }};
    auto bundle = std::make_shared<BundleRef>();
    co_await FetchBundleFromCdn(cdnUrl, std::move(fetch), bundle);
    if (*bundle) {
        loads.CacheBundle(cdnUrl, *bundle);
        co_await loads.TakeAsset(*bundle, cdnUrl, type, completion, cdnUrl);
    }
    // Answers with null after a failed fetch, and does nothing if the asset was delivered.
    completion.FinishWithNull();
    loads.loadingABUrls.erase(cdnUrl);
}

}  // namespace Reelplot
