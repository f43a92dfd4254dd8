/*
 * Answers video URLs from a table of downloaded files and can keep that table in the player's
 * store. LoadVideoAsync passes non-videos straight back, takes known URLs from the table and
 * leaves the rest to the shared in-flight requests. The host's progress and completion reports are
 * matched by task id; a successful completion adds a relative path to the table, saves it and
 * raises a shared counter. Each path in the table has an access time beside it, so the two maps
 * must change together.
 */
#include "loading/wechat_cache_strategy_enhanced.h"

#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "loading/video_url_rules.h"

namespace Reelplot {

void WeChatCacheStrategy_Enhanced::Initialize() {
    if (isInitialized)
        return;
    userDataPath = Files::DataFolder();
    isInitialized = true;
}

void WeChatCacheStrategy_Enhanced::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    const auto answer = [&callback](std::optional<std::string> resolved) {
        if (callback)
            callback(std::move(resolved));
    };
    if (url.empty())
        return answer(std::nullopt);
    // This test comes before the lookup, so a URL that is not a story video is answered unchanged
    // even if the table holds it.
    if (!IsVideoUrl(url)) {
        LogManager::Warning(LogTag::General, "【视频加载】跳过非视频URL: {}", url);
        return answer(url);
    }
    if (const auto found = cachedLocalPaths.find(url); found != cachedLocalPaths.end()) {
        cacheAccessTime[url] = Now();
        return answer(found->second);
    }
    requests.Load(*this, url, std::move(callback));
}

std::optional<std::string> WeChatCacheStrategy_Enhanced::GetCachedVideoUrl(const std::string& url) {
    const auto found = cachedLocalPaths.find(url);
    return found == cachedLocalPaths.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void WeChatCacheStrategy_Enhanced::ClearCache() {
    cachedLocalPaths.clear();
    cacheAccessTime.clear();
}

void WeChatCacheStrategy_Enhanced::ClearVideo(const std::string& url) {
    if (cachedLocalPaths.erase(url) > 0)
        cacheAccessTime.erase(url);
}

void WeChatCacheStrategy_Enhanced::SaveCacheMapToStorage() {
    SerializableDictionary stored;
    for (const auto& [url, path] : cachedLocalPaths)
        stored.items.push_back({url, path});
    StorageManager::SetString(CACHE_MAP_STORAGE_KEY, WriteJson(WriteRecord(stored)));
}

void WeChatCacheStrategy_Enhanced::RestoreCacheMapFromStorage() {
    const std::string text = StorageManager::GetString(CACHE_MAP_STORAGE_KEY, "");
    if (text.empty())
        return;
    const JsonResult<SerializableDictionary> stored = ParseRecord<SerializableDictionary>(text, JsonReading::Lenient);
    // Unreadable text leaves both maps as they were.
    if (!stored.Ok()) {
        LogManager::Warning(LogTag::General, "【视频加载】恢复缓存映射失败: {}", stored.error);
        return;
    }
    for (const KeyValuePair& item : stored.value.items) {
        if (item.key.empty() || item.value.empty())
            continue;
        // The store holds no access times, so restored entries count as used now. An entry for a
        // URL already in the table replaces its path.
        cachedLocalPaths[item.key] = item.value;
        cacheAccessTime[item.key] = Now();
    }
}

void WeChatCacheStrategy_Enhanced::OnDownloadProgress(const std::string& progressData) {
    const std::vector<std::string> fields = Split(progressData, "|");
    if (fields.size() < 4)
        return;
    const std::optional<std::int32_t> taskId = ParseInt(fields[0]);
    const std::optional<float> progress = ParseFloat(fields[1]);
    const std::optional<std::int64_t> bytes = ParseInt64(fields[2]);
    // The fourth field is parsed only to reject malformed reports; its value is not used.
    if (!taskId || !progress || !bytes || !ParseInt64(fields[3])) {
        LogManager::Error(LogTag::General, "【视频加载】处理进度回调出错: 无法解析 {}", progressData);
        return;
    }
    const auto task = downloadTasks.find(*taskId);
    if (task == downloadTasks.end())
        return;
    task->second.progress = *progress;
    // Bytes are counted at full progress, not summed over partial reports: "7|0.5|1024|2048" only
    // moves task 7's progress, while "7|1|2048|2048" also adds 2048.
    if (*progress >= 1 && *bytes > 0)
        EnhancedVideoCacheCounters().totalBytesDownloaded += *bytes;
}

void WeChatCacheStrategy_Enhanced::OnDownloadComplete(const std::string& completeData) {
    const std::vector<std::string> fields = Split(completeData, "|");
    if (fields.size() < 3)
        return;
    const std::optional<std::int32_t> taskId = ParseInt(fields[0]);
    if (!taskId) {
        LogManager::Error(LogTag::General, "【视频加载】处理完成回调出错: 任务ID不是整数: {}", fields[0]);
        return;
    }
    const auto task = downloadTasks.find(*taskId);
    if (task == downloadTasks.end()) {
        LogManager::Warning(LogTag::General, "【视频加载】收到未知任务的回调: {}", *taskId);
        return;
    }
    const std::string url = task->second.url;
    if (fields[1] == "success") {
        // The relative form leaves out the host's folder prefix, so the saved table does not
        // depend on it. Saving must follow this update, or the stored table would lack the new
        // video.
        cachedLocalPaths[url] = ConvertToRelativePath(fields[2]);
        cacheAccessTime[url] = Now();
        SaveCacheMapToStorage();
        ++EnhancedVideoCacheCounters().totalDownloads;
    } else {
        LogManager::Error(LogTag::General, "【视频加载】下载失败: {}", fields[2]);
    }
    requests.loadingUrls.erase(url);
}

std::string WeChatCacheStrategy_Enhanced::ConvertToRelativePath(const std::string& fullPath) {
    // A path that is already relative comes back unchanged, so converting twice does no harm. Past
    // this test the path contains a "/", which the last line relies on.
    if (fullPath.empty() || (fullPath.find("://") == std::string::npos && !fullPath.starts_with('/')))
        return fullPath;
    const std::string folder = std::string(videoCacheDir) + "/";
    if (const std::size_t inside = fullPath.find(folder); inside != std::string::npos)
        return fullPath.substr(inside);
    return folder + fullPath.substr(fullPath.rfind('/') + 1);
}

bool WeChatCacheStrategy_Enhanced::HasVideoExtensionInName(std::string_view name) {
    const std::string lower = ToLower(name);
    for (const std::string_view extension : {".mp4", ".webm", ".ogv", ".mov"})
        if (std::string_view(lower).ends_with(extension))
            return true;
    return false;
}

bool WeChatCacheStrategy_Enhanced::ContainsNonAscii(std::string_view text) {
    // A plain char may be signed, so without the cast bytes from 128 up could compare as negative
    // numbers.
    for (const char character : text)
        if (static_cast<unsigned char>(character) >= 128)
            return true;
    return false;
}

std::string WeChatCacheStrategy_Enhanced::GenerateSafeFileName(const std::string& url) {
    const std::string_view beforeQuery = std::string_view(url).substr(0, url.find('?'));
    const std::size_t slash = beforeQuery.rfind('/');
    std::string name = slash == std::string_view::npos ? "video.mp4" : std::string(beforeQuery.substr(slash + 1));
    // A "%" is taken as a sign that the name is already encoded, so it skips the steps below and
    // gains at most an extension.
    if (name.find('%') != std::string::npos)
        return HasVideoExtensionInName(name) ? name : name + ".mp4";
    if (ContainsNonAscii(name)) {
        // Only the stem is encoded, which leaves the extension readable: "é.mp4" becomes
        // "%C3%A9.mp4". Without a dot the stem is the whole name.
        const std::size_t dot = name.rfind('.');
        const std::string stem = name.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        name = EscapeDataSegment(stem) + extension;
    }
    if (name.find('.') == std::string::npos)
        name += ".mp4";
    // "a b.mp4" becomes "a_b.mp4".
    for (char& character : name)
        if (character == ' ' || character == ':' || character == '?')
            character = '_';
    return name;
}

std::string WeChatCacheStrategy_Enhanced::EncodeUrl(const std::string& url) {
    if (url.empty() || !url.starts_with("http"))
        return url;
    // Any "%" keeps a segment as it is, even without hexadecimal digits after it: "100%.mp4"
    // stays, while "a b.mp4" becomes "a%20b.mp4".
    return EncodeUrlPathSegments(
        url, [](std::string_view segment) { return segment.empty() || IsUrlEncoded(segment); }, EscapeDataSegment);
}

}  // namespace Reelplot
