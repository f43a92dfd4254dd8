/*
 * Answers a video request at once with a re-encoded form of its own URL; nothing is downloaded or
 * stored. EncodeUrl splits the URL, treats the path segment by segment and joins the parts again,
 * leaving the query as it was.
 */
#include "loading/douyin_cache_strategy.h"

#include "engine/net/url.h"
#include "engine/text/letter_case.h"
#include "foundation/log_manager.h"
#include "loading/video_url_rules.h"

namespace Reelplot {

void DouyinCacheStrategy::LoadVideoAsync(const std::string& url, VideoUrlCallback callback) {
    if (!callback)
        return;
    if (url.empty())
        callback(std::nullopt);
    else
        callback(EncodeUrl(url));
}

bool DouyinCacheStrategy::IsUrlEncoded(std::string_view text) {
    return HasPercentEscape(text);
}

std::string DouyinCacheStrategy::NormalizeUrlEncoding(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The bound needs two characters after the percent sign: "%2F" is an escape, while a
        // trailing "%2" is copied as it stands.
        if (text[index] == '%' && index + 2 < text.size() && IsHexChar(text[index + 1]) && IsHexChar(text[index + 2])) {
            // "%E6%8A" becomes "%e6%8a"; letters outside escapes keep their case.
            normalized += '%';
            normalized += ToLower(text.substr(index + 1, 2));
            index += 2;
            continue;
        }
        normalized += text[index];
    }
    return normalized;
}

std::string DouyinCacheStrategy::EncodeUrl(const std::string& url) {
    if (url.empty())
        return url;
    const std::optional<Uri> parsed = ParseUri(url);
    if (!parsed) {
        LogManager::Error(LogTag::General, "【视频缓存-抖音】URL编码失败: 无法解析URL {}", url);
        return url;
    }
    const std::string path = EncodePathSegments(
        parsed->path, [](std::string_view segment) { return segment.empty(); },
        [](std::string_view segment) {
            // Escaping an escaped segment again would turn "%20" into "%2520". One escape is
            // enough for a segment to count as escaped, and its other characters are then left
            // alone.
            return IsUrlEncoded(segment) ? NormalizeUrlEncoding(segment) : EscapeUrlSegment(segment);
        });
    // The port stays: without it the address would name another server.
    std::string encoded = parsed->scheme + "://" + parsed->host;
    if (parsed->port)
        encoded += ":" + std::to_string(*parsed->port);
    encoded += path;
    if (!parsed->query.empty())
        encoded += "?" + parsed->query;
    return encoded;
}

}  // namespace Reelplot
