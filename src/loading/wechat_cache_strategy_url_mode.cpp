/*
 * Answers before LoadVideoAsync returns, with the URL itself; a story video gets its path escaped
 * first, and no state is kept.
 */
#include "loading/wechat_cache_strategy_url_mode.h"

#include "engine/base/log.h"
#include "loading/video_url_rules.h"

namespace Reelplot {

void WeChatCacheStrategy_URLMode::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    if (url.empty()) {
        Engine::LogWarning("【视频加载】⚠️ URL为空，返回null");
        if (callback)
            callback(std::nullopt);
        return;
    }
    if (callback)
        callback(IsVideoUrl(url) ? EncodeUrl(url) : url);
}

std::string WeChatCacheStrategy_URLMode::EncodeUrl(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return url;
    // A segment that already holds an escape such as "%20" stays whole, so it is not escaped
    // twice.
    return EncodeUrlPathSegments(
        url, [](std::string_view segment) { return segment.empty() || HasPercentEscape(segment); }, EscapeUrlSegment);
}

}  // namespace Reelplot
