#include "loading/bundle_loads.h"

namespace Reelplot {

Asset BundleLoads::CachedAsset(const std::string& keyPath, AssetType type) const {
    return cacheManager ? cacheManager->GetCachedAsset(keyPath, type) : Asset();
}

std::string BundleLoads::AssetNameOfKey(const std::string& keyPath) {
    const std::size_t slash = keyPath.rfind('/');
    return slash == std::string::npos ? keyPath : keyPath.substr(slash + 1);
}

Routine BundleLoads::TakeAsset(BundleRef ab, std::string keyPath, AssetType type, LoadCompletion completion,
                               std::string sourcePath) {
    // A bundle hands out one object per asset: what an earlier load took out is that object.
    if (Asset taken = CachedAsset(keyPath, type)) {
        completion.Deliver()(taken);
        co_return;
    }
    co_await LoadFromAssetBundle(std::move(ab), AssetNameOfKey(keyPath), type, completion.Deliver(),
                                 std::move(sourcePath), reading);
}

void BundleLoads::CacheBundle(const std::string& keyPath, const BundleRef& ab) {
    if (cacheManager)
        cacheManager->CacheAB(keyPath, ab, AssetCacheManager::AssetBundleSourceType::EngineDefault);
}

BundleRef BundleLoads::OpenBundle(const std::string& keyPath) const {
    return cacheManager ? cacheManager->GetCachedAB(keyPath) : nullptr;
}

Routine BundleLoads::AnswerFromOpenBundle(std::string keyPath, AssetType type, LoadCompletion completion,
                                          std::shared_ptr<bool> answered) {
    if (BundleRef open = OpenBundle(keyPath)) {
        *answered = true;
        co_await TakeAsset(open, keyPath, type, completion, keyPath);
        completion.FinishWithNull();
        co_return;
    }
    if (!loadingABUrls.contains(keyPath))
        co_return;
    *answered = true;
    while (!OpenBundle(keyPath) && loadingABUrls.contains(keyPath))
        co_await NextFrame();
    // A waiting load never fetches the bundle itself: when the first fetch failed, or kept nothing for want of a
    // cache, so does this load.
    if (BundleRef opened = OpenBundle(keyPath))
        co_await TakeAsset(opened, keyPath, type, completion, keyPath);
    completion.FinishWithNull();
}

}  // namespace Reelplot
