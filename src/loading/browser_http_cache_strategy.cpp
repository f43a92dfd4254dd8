/*
 * Hands each video URL back unchanged within the call itself, while both clearing calls remove
 * nothing and just log a warning.
 */
#include "loading/browser_http_cache_strategy.h"

#include "engine/base/log.h"

namespace Reelplot {

void BrowserHTTPCacheStrategy::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    if (callback)
        callback(url);
}

void BrowserHTTPCacheStrategy::ClearCache() {
    Engine::LogWarning("【视频加载】浏览器HTTP缓存无法通过代码清理，请用户手动清理浏览器缓存");
}

void BrowserHTTPCacheStrategy::ClearVideo(const std::string& url) {
    Engine::LogWarning("【视频加载】浏览器HTTP缓存无法清理单个文件: {}", url);
}

}  // namespace Reelplot
