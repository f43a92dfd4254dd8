/*
 * Resolves a video URL to the one a player should open, by way of one current strategy and a map
 * of earlier answers. Initialize selects the pass-through browser strategy; the Use... methods can
 * switch to another, created on first use. LoadVideoWithCache answers from the map when it can,
 * and otherwise asks the strategy and stores a non-empty result. Applying a configuration at run
 * time drops the current strategy and runs Initialize again, while the map is kept.
 */
#include "loading/video_cache_manager.h"

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "loading/browser_http_cache_strategy.h"
#include "loading/douyin_cache_strategy.h"
#include "loading/indexed_db_cache_strategy.h"
#include "loading/wechat_cache_strategy.h"
#include "loading/wechat_cache_strategy_enhanced.h"
#include "loading/wechat_cache_strategy_url_mode.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

// A value outside the enumerators, such as 9, falls out of the switch and is named by its number,
// "9".
std::string OptionName(VideoCacheManager::StrategyOption option) {
    switch (option) {
    case VideoCacheManager::StrategyOption::Auto: return "Auto";
    case VideoCacheManager::StrategyOption::UrlDirect: return "UrlDirect";
    case VideoCacheManager::StrategyOption::Download: return "Download";
    case VideoCacheManager::StrategyOption::DownloadPersist: return "DownloadPersist";
    case VideoCacheManager::StrategyOption::HttpCache: return "HttpCache";
    case VideoCacheManager::StrategyOption::IndexedDB: return "IndexedDB";
    }
    return std::to_string(static_cast<std::int32_t>(option));
}

}  // namespace

VideoCacheManager::VideoCacheManager() = default;
// Defined here, where BrowserHTTPCacheStrategy is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
VideoCacheManager::~VideoCacheManager() = default;

VideoCacheManager* VideoCacheManager::Instance() {
    if (VideoCacheManager* registered = SingleInstance<VideoCacheManager>::Registered())
        return registered;
    VideoCacheManager* manager = SingleInstance<VideoCacheManager>::FindOrCreate("VideoCacheManager");
    // Initialises only if Awake has not done so already.
    if (manager && !manager->isInitialized)
        manager->Initialize();
    return manager;
}

void VideoCacheManager::Awake() {
    if (!SingleInstance<VideoCacheManager>::Register(*this)) {
        // A duplicate removes its whole object and returns before it sets up any strategy.
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    Initialize();
}

void VideoCacheManager::OnDestroy() {
    SingleInstance<VideoCacheManager>::Unregister(*this);
}

void VideoCacheManager::Initialize() {
    // Makes repeated calls harmless; Instance, Awake and LoadVideoWithCache can each get here
    // first.
    if (isInitialized)
        return;
    // This platform is no web host: the configuration is kept, and the pass-through strategy serves.
    currentPlatform = WebGLPlatformType::Unknown;
    // Picks the option directly, without consulting ActiveConfig.
    UseStandardBrowserStrategy(StrategyOption::HttpCache);
    LogManager::Warning(LogTag::General, "【视频加载】非WebGL环境不应使用视频缓存管理器");
    isInitialized = true;
    if (currentPlatform == WebGLPlatformType::WeChat && !dynamic_cast<WeChatCacheStrategy_Enhanced*>(Current()))
        LogManager::Warning(LogTag::General,
                            "【视频加载】⚠️⚠️⚠️ 微信平台策略不正确！当前: {}，期望: "
                            "WeChatCacheStrategy_Enhanced",
                            GetCurrentStrategyName());
}

// A configuration applied at run time wins over the scene's. The reference points at the manager's
// own member, so copy it before changing or applying anything, as SetUseIndexedDB does.
const VideoCacheManager::VideoStrategyConfig& VideoCacheManager::ActiveConfig() const {
    return runtimeConfig ? *runtimeConfig : serializedDefaultConfig;
}

void VideoCacheManager::ApplyStrategyConfig(const std::optional<VideoStrategyConfig>& config) {
    // Passing none stores the built-in default as the run-time configuration; it does not go back
    // to `serializedDefaultConfig`.
    runtimeConfig = config.value_or(VideoStrategyConfig::CreateDefault());
    if (isInitialized)
        ReinitializeStrategy();
}

void VideoCacheManager::ReinitializeStrategy() {
    currentStrategy = nullptr;
    // Must be cleared first, since Initialize returns at once while it is set.
    isInitialized = false;
    Initialize();
}

void VideoCacheManager::SetUseIndexedDB(bool useIndexedDB) {
    // Works on a copy of the active configuration, so the choices for the other hosts are carried
    // over unchanged.
    VideoStrategyConfig config = ActiveConfig();
    config.StandardBrowser = useIndexedDB ? StrategyOption::IndexedDB : StrategyOption::HttpCache;
    ApplyStrategyConfig(config);
}

VideoCacheManager::StrategyOption VideoCacheManager::ResolvePreference(StrategyOption preference,
                                                                       StrategyOption autoDefault) {
    return preference == StrategyOption::Auto ? autoDefault : preference;
}

// Replaces Auto with the host's default before choosing. WeChat on Auto resolves to
// DownloadPersist, which UseWeChatStrategy maps to the enhanced strategy. Hosts without a case of
// their own, such as TikTok or Baidu, share the standard browser setting.
void VideoCacheManager::SelectStrategyForPlatform(WebGLPlatformType platform) {
    const VideoStrategyConfig& config = ActiveConfig();
    switch (platform) {
    case WebGLPlatformType::Douyin:
        UseDouyinStrategy(ResolvePreference(config.Douyin, StrategyOption::UrlDirect));
        return;
    case WebGLPlatformType::WeChat:
        UseWeChatStrategy(ResolvePreference(config.WeChat, StrategyOption::DownloadPersist));
        return;
    default: UseStandardBrowserStrategy(ResolvePreference(config.StandardBrowser, StrategyOption::HttpCache));
    }
}

// Looks in the slot first, then for a component already on this object, and adds one only if both
// fail. Switching back and forth between strategies therefore does not pile up components.
template <class Strategy>
Strategy* VideoCacheManager::EnsureComponent(Handle<Strategy>& slot) {
    if (Strategy* live = slot.Get())
        return live;
    Strategy* strategy = GetComponent<Strategy>();
    if (!strategy)
        strategy = &Object().AddComponent<Strategy>();
    slot = strategy;
    return strategy;
}

template <class Strategy>
void VideoCacheManager::MakeCurrent(Handle<Strategy>& slot) {
    Strategy* strategy = EnsureComponent(slot);
    // The handle is tied to the strategy component's own life, not the manager's, because the
    // component can be destroyed separately.
    currentStrategy = Handle<IVideoCacheStrategy>(strategy, strategy->Life());
}

void VideoCacheManager::UseWeChatStrategy(StrategyOption option) {
    switch (option) {
    case StrategyOption::Download: MakeCurrent(wechatStrategy); return;
    case StrategyOption::DownloadPersist: MakeCurrent(wechatEnhancedStrategy); return;
    // Direct URLs are the normal way to the last line; Auto, HttpCache and IndexedDB get there
    // too, but with a warning.
    case StrategyOption::UrlDirect: break;
    default:
        LogManager::Warning(LogTag::General, "【视频加载】不支持的微信策略: {}，回退到URL直连", OptionName(option));
    }
    MakeCurrent(wechatURLStrategy);
}

void VideoCacheManager::UseDouyinStrategy(StrategyOption option) {
    // The option affects only the warning; the same strategy is used whatever was asked for.
    if (option != StrategyOption::UrlDirect)
        Engine::LogWarning("【视频加载】抖音仅支持URL直连策略，收到: {}，自动回退", OptionName(option));
    MakeCurrent(douyinStrategy);
}

void VideoCacheManager::UseStandardBrowserStrategy(StrategyOption option) {
    if (option == StrategyOption::IndexedDB) {
        MakeCurrent(indexedDBStrategy);
        return;
    }
    // UrlDirect and HttpCache share one strategy. Anything else left here, including an unresolved
    // Auto, is logged and gets that strategy as well.
    if (option != StrategyOption::UrlDirect && option != StrategyOption::HttpCache)
        LogManager::Warning(LogTag::General, "【视频加载】浏览器策略 {} 不受支持，自动回退到HTTP缓存",
                            OptionName(option));
    if (!browserStrategy)
        browserStrategy = std::make_unique<BrowserHTTPCacheStrategy>();
    // This strategy is a plain object owned by the manager, so its handle uses the manager's life.
    currentStrategy = Handle<IVideoCacheStrategy>(browserStrategy.get(), Life());
}

// Returns `stored` unchanged unless the enhanced strategy is current, `stored` is a network URL
// and the strategy now reports a local file. With user data path "/data" and local name "v/a.mp4",
// the answer is "/data/v/a.mp4".
std::string VideoCacheManager::PreferDownloadedFile(const std::string& url, std::string stored) {
    auto* enhanced = dynamic_cast<WeChatCacheStrategy_Enhanced*>(Current());
    if (!enhanced || !(stored.starts_with("http://") || stored.starts_with("https://")))
        return stored;
    const std::optional<std::string> local = enhanced->GetCachedVideoUrl(url);
    // An empty answer, the same URL or another network address means there is no local file to
    // switch to.
    if (!local || local->empty() || *local == url || local->starts_with("http"))
        return stored;
    std::string file = enhanced->GetUserDataPath() + "/" + *local;
    // Replaces the remembered URL, so the next lookup finds a path and leaves at the first check.
    urlMemoryCache[url] = file;
    return file;
}

void VideoCacheManager::LoadVideoWithCache(const std::string& url, VideoUrlCallback callback) {
    if (!isInitialized)
        Initialize();
    IVideoCacheStrategy* strategy = Current();
    if (!strategy) {
        Engine::LogError("【视频加载】⚠️⚠️⚠️ 缓存策略未初始化！");
        // With no strategy the caller gets the original URL back, so a video can still be
        // attempted.
        if (callback)
            callback(url);
        return;
    }
    // A remembered answer is delivered before this method returns, so callers must be ready for
    // the callback to run inside the call.
    if (const auto found = urlMemoryCache.find(url); found != urlMemoryCache.end()) {
        std::string answer = PreferDownloadedFile(url, found->second);
        if (callback)
            callback(std::move(answer));
        return;
    }
    // The answer may arrive after this method has returned, so the lambda copies `url` and
    // `callback`. It also uses `this`, hence the wrapper bound to the manager's life.
    strategy->LoadVideoAsync(
        url, WhileAlive(this, [this, url, callback](std::optional<std::string> answer) {
            // An empty answer is not remembered, so the next request asks the strategy again; the
            // callback still receives it as it is.
            if (!answer || answer->empty())
                Engine::LogWarning(
                    "【视频加载】⚠️⚠️⚠️ 策略返回URL为空！这会导致视频加载失败！");
            else
                urlMemoryCache[url] = *answer;
            if (callback)
                callback(std::move(answer));
        }));
}

// Asks the strategy, not the map of resolved URLs; IsUrlInMemoryCache covers the map. Before
// initialisation the answer is false.
bool VideoCacheManager::IsVideoCached(const std::string& url) {
    IVideoCacheStrategy* strategy = Current();
    return isInitialized && strategy && strategy->IsCached(url);
}

std::optional<std::string> VideoCacheManager::GetCachedUrl(const std::string& url) {
    IVideoCacheStrategy* strategy = Current();
    return isInitialized && strategy ? strategy->GetCachedVideoUrl(url) : std::nullopt;
}

void VideoCacheManager::ClearAllCache() {
    // The remembered URLs go even when no strategy is ready; otherwise they could still point at
    // files the strategy is about to delete.
    urlMemoryCache.clear();
    if (IVideoCacheStrategy* strategy = Current(); isInitialized && strategy)
        strategy->ClearCache();
    else
        LogManager::Warning(LogTag::General, "【视频加载】缓存策略未初始化，无法清理策略缓存");
}

void VideoCacheManager::ClearVideoCache(const std::string& url) {
    // Forgets the resolved URL as well as the strategy's copy, so the next load resolves it
    // afresh.
    urlMemoryCache.erase(url);
    if (IVideoCacheStrategy* strategy = Current(); isInitialized && strategy)
        strategy->ClearVideo(url);
}

std::string VideoCacheManager::GetMemoryCacheStats() const {
    return fmt::format("内存缓存: {} 个URL已缓存", urlMemoryCache.size());
}

std::string VideoCacheManager::GetCurrentStrategyName() const {
    const IVideoCacheStrategy* strategy = Current();
    // Dereferencing makes typeid report the concrete strategy class rather than the interface.
    return strategy ? TypeName(typeid(*strategy)) : "null";
}

}  // namespace Reelplot
