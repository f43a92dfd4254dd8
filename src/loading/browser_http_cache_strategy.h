#pragma once

#include "loading/video_cache_strategy.h"

namespace Reelplot {

/// Plays the URL itself and leaves caching to the browser.
class BrowserHTTPCacheStrategy : public IVideoCacheStrategy {
public:
    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string&) override { return false; }
    std::optional<std::string> GetCachedVideoUrl(const std::string& url) override { return url; }
    void ClearCache() override;
    void ClearVideo(const std::string& url) override;
};

}  // namespace Reelplot
