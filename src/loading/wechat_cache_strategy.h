#pragma once

#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"
#include "loading/video_requests_in_flight.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// Downloads story videos into the WeChat host's file system and plays the local files; the host reports each
/// finished download.
class WeChatCacheStrategy : public Component, public IVideoCacheStrategy {
public:
    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string& url) override { return cachedLocalPaths.contains(url); }
    std::optional<std::string> GetCachedVideoUrl(const std::string& url) override;
    void ClearCache() override { cachedLocalPaths.clear(); }
    void ClearVideo(const std::string& url) override { cachedLocalPaths.erase(url); }

    void Awake() override { Initialize(); }
    void Initialize();

    /// The host's report of a download: "task id|status|local path or error".
    void OnWeChatVideoDownloadCallback(const std::string& callbackData);
    /// What the host's file cache holds for the URL; it has none on this platform.
    std::optional<std::string> CheckLocalCacheSync(const std::string& url) const;

    static std::string GetFileNameFromUrl(const std::string& url);
    static std::string GetLocalStoragePath(const std::string& fileName) { return "videos/" + fileName; }
    /// Percent-encodes each path segment that is not encoded yet; the scheme, host and query stay.
    static std::string EncodeUrl(const std::string& url);
    static bool IsUrlEncoded(std::string_view text);

private:
    std::map<std::string, std::string> cachedLocalPaths;
    VideoRequestsInFlight requests;
    std::map<int, std::string> downloadTaskUrls;
    std::string userDataPath;
    bool isInitialized = false;
};

}  // namespace Reelplot
