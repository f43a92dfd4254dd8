#pragma once

#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"
#include "loading/video_requests_in_flight.h"

#include <map>
#include <string>

namespace Reelplot {

/// Keeps videos in the browser's database and plays them from blob URLs. The host reports what it stored.
class IndexedDBCacheStrategy : public Component, public IVideoCacheStrategy {
public:
    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string& url) override { return cachedBlobUrls.contains(url); }
    std::optional<std::string> GetCachedVideoUrl(const std::string& url) override;
    void ClearCache() override {}
    void ClearVideo(const std::string&) override {}

    /// The host's report of a video it loaded from its database, for the first URL being resolved.
    void OnVideoLoadedFromIndexedDB(const std::string& blobUrl);

private:
    std::optional<std::string> GetOriginalUrlFromLoading() const;

    std::map<std::string, std::string> cachedBlobUrls;
    VideoRequestsInFlight requests;
};

}  // namespace Reelplot
