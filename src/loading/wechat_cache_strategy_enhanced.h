#pragma once

#include "engine/platform/clock.h"
#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"
#include "loading/video_requests_in_flight.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The enhanced strategy's figures for the whole run, shared by every instance.
struct EnhancedVideoCacheStats {
    int totalDownloads = 0;
    std::int64_t totalBytesDownloaded = 0;
    int cacheHits = 0;
};
EnhancedVideoCacheStats& EnhancedVideoCacheCounters();

/// Downloads story videos into the WeChat host's file system and keeps the table of downloaded files across runs in
/// the player's store, with statistics. Only story videos are taken; anything else is played as it is.
class WeChatCacheStrategy_Enhanced : public Component, public IVideoCacheStrategy {
public:
    struct DownloadTaskInfo {
        std::string url;
        std::string localPath;
        /// 0 to 1.
        float progress = 0;
        WallTime startTime;
    };

    struct KeyValuePair {
        std::string key;
        std::string value;

        template <class Fields>
        void Describe(Fields& f) {
            f("key", key);
            f("value", value);
        }
    };

    /// The stored form of the table.
    struct SerializableDictionary {
        std::vector<KeyValuePair> items;

        template <class Fields>
        void Describe(Fields& f) {
            f("items", items);
        }
    };

    static constexpr std::string_view CACHE_MAP_STORAGE_KEY = "VideoCache_Enhanced_CacheMap";
    static constexpr std::int64_t maxCacheSize = 500LL * 1024 * 1024;
    static constexpr std::string_view videoCacheDir = "VideoCache";

    void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) override;
    bool IsCached(const std::string& url) override { return cachedLocalPaths.contains(url); }
    std::optional<std::string> GetCachedVideoUrl(const std::string& url) override;
    void ClearCache() override;
    void ClearVideo(const std::string& url) override;

    void Awake() override { Initialize(); }
    void Initialize();

    /// The host's progress report: "task id|progress|bytes|total".
    void OnDownloadProgress(const std::string& progressData);
    /// The host's report of a finished download: "task id|status|path".
    void OnDownloadComplete(const std::string& completeData);

    void SaveCacheMapToStorage();
    void RestoreCacheMapFromStorage();

    /// Where the host keeps user files; "wxfile://usr" when it has not said.
    std::string GetUserDataPath() const { return userDataPath.value_or("wxfile://usr"); }
    std::string GetCacheStats() const;
    static std::string GetTrafficStats();

    /// A stored path below the video cache folder.
    static std::string ConvertToRelativePath(const std::string& fullPath);
    /// A file name for the video of a URL that the host's file system accepts.
    static std::string GenerateSafeFileName(const std::string& url);
    static bool HasVideoExtensionInName(std::string_view name);
    static bool ContainsNonAscii(std::string_view text);
    /// Percent-encodes each path segment without a "%"; the scheme, host and query stay.
    static std::string EncodeUrl(const std::string& url);
    static bool IsUrlEncoded(std::string_view text) { return text.find('%') != std::string_view::npos; }

private:
    std::map<std::string, std::string> cachedLocalPaths;
    std::map<std::string, WallTime> cacheAccessTime;
    VideoRequestsInFlight requests;
    std::map<int, DownloadTaskInfo> downloadTasks;
    std::optional<std::string> userDataPath;
    bool isInitialized = false;
};

}  // namespace Reelplot
