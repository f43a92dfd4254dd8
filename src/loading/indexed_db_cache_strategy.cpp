/*
 * Answers video requests from a map of original URL to blob URL, and passes unknown URLs to the
 * requests in flight. The host's reports fill the map, so a later request for the same URL is
 * answered at once.
 */
#include "loading/indexed_db_cache_strategy.h"

namespace Reelplot {

void IndexedDBCacheStrategy::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    if (url.empty()) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    if (const auto found = cachedBlobUrls.find(url); found != cachedBlobUrls.end()) {
        if (callback)
            callback(found->second);
        return;
    }
    requests.Load(*this, url, std::move(callback));
}

std::optional<std::string> IndexedDBCacheStrategy::GetCachedVideoUrl(const std::string& url) {
    const auto found = cachedBlobUrls.find(url);
    return found == cachedBlobUrls.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> IndexedDBCacheStrategy::GetOriginalUrlFromLoading() const {
    if (requests.loadingUrls.empty())
        return std::nullopt;
    return *requests.loadingUrls.begin();
}

void IndexedDBCacheStrategy::OnVideoLoadedFromIndexedDB(const std::string& blobUrl) {
    if (blobUrl.empty())
        return;
    // The report carries only the blob URL, so the original is taken from the URLs still loading.
    // With none loading, the report is dropped.
    if (const std::optional<std::string> original = GetOriginalUrlFromLoading())
        cachedBlobUrls[*original] = blobUrl;
}

}  // namespace Reelplot
