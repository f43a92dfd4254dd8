#pragma once

#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"

#include <string_view>

namespace Reelplot {

/// Plays the URL itself on the Douyin host, with its path re-encoded the way the host's player wants it.
class DouyinCacheStrategy : public Component, public IVideoCacheStrategy {
public:
    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string&) override { return false; }
    std::optional<std::string> GetCachedVideoUrl(const std::string&) override { return std::nullopt; }
    void ClearCache() override {}
    void ClearVideo(const std::string&) override {}

    /// The URL with each path segment escaped, or, when already escaped, with lower-case escapes. The scheme, host,
    /// port and query stay; a URL that does not parse comes back unchanged.
    static std::string EncodeUrl(const std::string& url);
    static bool IsUrlEncoded(std::string_view text);
    /// Writes the two digits of every escape in lower case.
    static std::string NormalizeUrlEncoding(std::string_view text);
};

}  // namespace Reelplot
