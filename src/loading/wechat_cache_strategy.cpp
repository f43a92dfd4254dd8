/*
 * Looks a video URL up in the table of local paths and otherwise hands it to the shared in-flight
 * requests, which answer with the URL itself a frame later. Download reports from the host are
 * matched to a URL by task id and fill the same table, so later loads of that URL get the local
 * path.
 */
#include "loading/wechat_cache_strategy.h"

#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/platform/files.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "loading/video_url_rules.h"

namespace Reelplot {

void WeChatCacheStrategy::Initialize() {
    if (isInitialized)
        return;
    userDataPath = Files::DataFolder();
    isInitialized = true;
}

void WeChatCacheStrategy::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    // The lambda holds the callback by reference, so it may be used only before the callback is
    // moved into `requests.Load`. Its answers arrive before LoadVideoAsync returns.
    const auto answer = [&callback](std::optional<std::string> resolved) {
        if (callback)
            callback(std::move(resolved));
    };
    if (url.empty())
        return answer(std::nullopt);
    if (const auto found = cachedLocalPaths.find(url); found != cachedLocalPaths.end())
        return answer(found->second);
    if (std::optional<std::string> local = CheckLocalCacheSync(url); local && !local->empty()) {
        cachedLocalPaths[url] = *local;
        return answer(*local);
    }
    requests.Load(*this, url, std::move(callback));
}

std::optional<std::string> WeChatCacheStrategy::GetCachedVideoUrl(const std::string& url) {
    const auto found = cachedLocalPaths.find(url);
    return found == cachedLocalPaths.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> WeChatCacheStrategy::CheckLocalCacheSync(const std::string& /*url*/) const {
    return std::nullopt;
}

void WeChatCacheStrategy::OnWeChatVideoDownloadCallback(const std::string& callbackData) {
    const std::vector<std::string> fields = Split(callbackData, "|");
    if (fields.size() < 3) {
        Engine::LogError("【视频加载】回调数据格式错误: {}", callbackData);
        return;
    }
    const std::optional<std::int32_t> taskId = ParseInt(fields[0]);
    if (!taskId) {
        Engine::LogError("【视频加载】处理下载回调时出错: 任务ID不是整数: {}", fields[0]);
        return;
    }
    const auto task = downloadTaskUrls.find(*taskId);
    if (task == downloadTaskUrls.end()) {
        Engine::LogWarning("【视频加载】收到未知任务的回调: {}", *taskId);
        return;
    }
    // The URL is copied out because erasing the task destroys it. The task goes whatever the
    // status, so a second report for the same id ends as an unknown task.
    const std::string url = task->second;
    downloadTaskUrls.erase(task);
    if (fields[1] == "success")
        cachedLocalPaths[url] = fields[2];
    else
        Engine::LogError("【视频加载】下载失败: {}, 错误: {}", url, fields[2]);
}

std::string WeChatCacheStrategy::GetFileNameFromUrl(const std::string& url) {
    std::string decoded = PercentDecode(url);
    decoded = decoded.substr(0, decoded.find('?'));
    const std::size_t slash = decoded.rfind('/');
    if (slash == std::string::npos || slash + 1 >= decoded.size())
        return "video.mp4";
    return decoded.substr(slash + 1);
}

bool WeChatCacheStrategy::IsUrlEncoded(std::string_view text) {
    return HasPercentEscape(text);
}

std::string WeChatCacheStrategy::EncodeUrl(const std::string& url) {
    if (url.empty())
        return url;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Engine::LogWarning("【视频加载】URL格式不标准，直接返回: {}", url);
        return url;
    }
    // Segments that hold an escape are kept whole, since encoding them again would turn "%20" into
    // "%2520".
    return EncodeUrlPathSegments(
        url, [](std::string_view segment) { return segment.empty() || IsUrlEncoded(segment); }, EscapeDataSegment);
}

}  // namespace Reelplot
