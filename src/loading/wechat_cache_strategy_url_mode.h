#pragma once

#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"

namespace Reelplot {

/// Plays the URL itself on the WeChat host, with the path of a story video re-encoded.
class WeChatCacheStrategy_URLMode : public Component, public IVideoCacheStrategy {
public:
    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string&) override { return false; }
    std::optional<std::string> GetCachedVideoUrl(const std::string& url) override { return EncodeUrl(url); }
    void ClearCache() override {}
    void ClearVideo(const std::string&) override {}

    /// Escapes each path segment that is not escaped yet; the scheme, host and query stay. Anything that is not an
    /// http(s) URL with a path comes back unchanged.
    static std::string EncodeUrl(const std::string& url);
};

}  // namespace Reelplot
