#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/video_cache_strategy.h"
#include "loading/video_strategy_per_host.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Reelplot {

class BrowserHTTPCacheStrategy;
class IndexedDBCacheStrategy;
class WeChatCacheStrategy;
class WeChatCacheStrategy_URLMode;
class WeChatCacheStrategy_Enhanced;
class DouyinCacheStrategy;

/// The web and mini-game hosts whose video URLs need their own handling.
enum class WebGLPlatformType : std::int32_t {
    StandardBrowser = 0,
    WeChat = 1,
    Douyin = 2,
    TikTok = 3,
    Baidu = 4,
    Kuaishou = 5,
    Unknown = 6,
};

/// Turns the URL of a story video into the URL that a web host's video player should open, through one strategy
/// chosen per host, remembering what it resolved. On this platform it is configured at start and resolves nothing:
/// the pass-through browser strategy is always the one in use.
class VideoCacheManager : public Component {
public:
    enum class StrategyOption : std::int32_t {
        Auto = 0,
        UrlDirect = 1,
        Download = 2,
        DownloadPersist = 3,
        HttpCache = 4,
        IndexedDB = 5,
    };

    using VideoStrategyConfig = VideoStrategyPerHost<StrategyOption>;

    /// The scene's configuration, used until one is applied at run time.
    VideoStrategyConfig serializedDefaultConfig = VideoStrategyConfig::CreateDefault();

    VideoCacheManager();
    ~VideoCacheManager() override;

    /// The registered manager, else the first in the scene, else a new one on its own persistent object.
    static VideoCacheManager* Instance();

    bool IsInitialized() const { return isInitialized; }
    void Initialize();
    /// Keeps a copy (all Auto for none) and, when initialised, chooses the strategy again.
    void ApplyStrategyConfig(const std::optional<VideoStrategyConfig>& config);
    void ReinitializeStrategy();
    void SetUseIndexedDB(bool useIndexedDB);
    const VideoStrategyConfig& ActiveConfig() const;

    void SelectStrategyForPlatform(WebGLPlatformType platform);
    void UseWeChatStrategy(StrategyOption option);
    void UseDouyinStrategy(StrategyOption option);
    void UseStandardBrowserStrategy(StrategyOption option);
    static StrategyOption ResolvePreference(StrategyOption preference, StrategyOption autoDefault);

    /// Calls back with the URL to open: at once from memory, else from the strategy, possibly later.
    void LoadVideoWithCache(const std::string& url, VideoUrlCallback callback);
    bool IsVideoCached(const std::string& url);
    std::optional<std::string> GetCachedUrl(const std::string& url);
    void ClearAllCache();
    void ClearVideoCache(const std::string& url);
    bool IsUrlInMemoryCache(const std::string& url) const { return urlMemoryCache.contains(url); }

    std::string GetMemoryCacheStats() const;
    std::string GetCurrentStrategyName() const;
    WebGLPlatformType GetPlatformType() const { return currentPlatform; }

    void Awake() override;
    void OnDestroy() override;

private:
    template <class Strategy>
    Strategy* EnsureComponent(Handle<Strategy>& slot);
    template <class Strategy>
    void MakeCurrent(Handle<Strategy>& slot);
    IVideoCacheStrategy* Current() const { return currentStrategy.Get(); }
    /// Swaps a stored network URL for the local file that the enhanced strategy downloaded since.
    std::string PreferDownloadedFile(const std::string& url, std::string stored);

    Handle<IVideoCacheStrategy> currentStrategy;
    WebGLPlatformType currentPlatform = WebGLPlatformType::Unknown;
    bool isInitialized = false;
    std::unique_ptr<BrowserHTTPCacheStrategy> browserStrategy;
    Handle<IndexedDBCacheStrategy> indexedDBStrategy;
    Handle<WeChatCacheStrategy> wechatStrategy;
    Handle<WeChatCacheStrategy_URLMode> wechatURLStrategy;
    Handle<WeChatCacheStrategy_Enhanced> wechatEnhancedStrategy;
    Handle<DouyinCacheStrategy> douyinStrategy;
    std::optional<VideoStrategyConfig> runtimeConfig;
    std::unordered_map<std::string, std::string> urlMemoryCache;
};

}  // namespace Reelplot
