/*
 * Decides which URLs count as story videos and re-encodes URL paths without touching the rest.
 * SplitUrlText cuts a URL into head, path and query, EncodePathSegments rewrites the path between
 * slashes, and EncodeUrlPathSegments joins the three again. The caller supplies both the test for
 * segments to leave alone and the encoding, so the strategies share the walk but keep their own
 * escaping rules. The functions work on their arguments alone and keep no state.
 */
#include "loading/video_url_rules.h"

#include "engine/net/url.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

#include <array>

namespace Reelplot {

bool IsVideoUrl(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    const std::string lower = ToLower(url);
    const std::string_view beforeQuery = std::string_view(lower).substr(0, lower.find('?'));
    constexpr std::array<std::string_view, 6> extensions{".mp4", ".webm", ".ogv", ".mov", ".avi", ".mkv"};
    constexpr std::array<std::string_view, 5> keywords{"storyvideos", "chaptervideos", "previewvideos", "/videos/",
                                                       "/video/"};
    constexpr std::array<std::string_view, 5> excluded{"icon", "image", "config", "record_", "upload_"};
    const auto contains = [&lower](std::string_view word) { return lower.find(word) != std::string::npos; };
    bool isVideoFile = false;
    for (const std::string_view extension : extensions)
        isVideoFile = isVideoFile || beforeQuery.ends_with(extension);
    if (!isVideoFile)
        return false;
    bool hasKeyword = false;
    for (const std::string_view keyword : keywords)
        hasKeyword = hasKeyword || contains(keyword);
    for (const std::string_view word : excluded)
        if (contains(word))
            return false;
    return hasKeyword;
}

bool IsHexChar(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

bool HasPercentEscape(std::string_view text) {
    // Adding 2 to the index, rather than subtracting from the unsigned size, keeps texts shorter
    // than two characters from wrapping round.
    for (std::size_t index = 0; index + 2 < text.size(); ++index)
        if (text[index] == '%' && IsHexChar(text[index + 1]) && IsHexChar(text[index + 2]))
            return true;
    return false;
}

std::string EscapeUrlSegment(std::string_view segment) {
    return ReplaceAll(EscapeFormValue(segment), "+", "%20");
}

std::string EscapeDataSegment(std::string_view segment) {
    return PercentEncode(segment);
}

UrlTextParts SplitUrlText(std::string_view url) {
    UrlTextParts parts;
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t slash = url.find('/', hostStart);
    if (slash == std::string_view::npos) {
        parts.head = std::string(url);
        return parts;
    }
    parts.hasPath = true;
    parts.head = std::string(url.substr(0, slash));
    std::string_view rest = url.substr(slash);
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question));
        rest = rest.substr(0, question);
    }
    parts.path = std::string(rest);
    return parts;
}

std::string EncodePathSegments(std::string_view path, const std::function<bool(std::string_view)>& keep,
                               const std::function<std::string(std::string_view)>& encode) {
    std::string encoded;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Empty segments go through `keep` too: "/a//b" is read as "", "a", "" and "b".
        encoded += keep(segment) ? std::string(segment) : encode(segment);
        if (slash == std::string_view::npos)
            return encoded;
        encoded += '/';
        start = slash + 1;
    }
}

std::string EncodeUrlPathSegments(std::string_view url, const std::function<bool(std::string_view)>& keep,
                                  const std::function<std::string(std::string_view)>& encode) {
    const UrlTextParts parts = SplitUrlText(url);
    if (!parts.hasPath)
        return std::string(url);
    return parts.head + EncodePathSegments(parts.path, keep, encode) + parts.query;
}

}  // namespace Reelplot
