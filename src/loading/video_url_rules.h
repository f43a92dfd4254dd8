#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Reelplot {

// The URL rules that the video cache strategies share.

/// Whether a URL is a story video: http(s), a video extension before any query, a story keyword, and nothing that
/// marks an icon, picture, configuration or upload.
bool IsVideoUrl(std::string_view url);

bool IsHexChar(char character);
/// A "%" followed by two hexadecimal digits somewhere in the text.
bool HasPercentEscape(std::string_view text);

/// The engine's form-style escape with its "+" for a space written as "%20".
std::string EscapeUrlSegment(std::string_view segment);
/// Percent-encoding of a data string: everything but letters, digits and "-._~", as UTF-8 bytes.
std::string EscapeDataSegment(std::string_view segment);

/// A URL split as text: the scheme with "://" and the host up to the first "/", the path from there, and the query
/// from the path's first "?". `hasPath` is false when no "/" follows the host.
struct UrlTextParts {
    std::string head;
    std::string path;
    std::string query;
    bool hasPath = false;
};
UrlTextParts SplitUrlText(std::string_view url);

/// Re-encodes a path segment by segment, keeping empty segments and the "/" between them; `keep` tells which
/// segments stay as they are.
std::string EncodePathSegments(std::string_view path, const std::function<bool(std::string_view)>& keep,
                               const std::function<std::string(std::string_view)>& encode);
/// The URL with its path re-encoded as `EncodePathSegments` does, the head and the query as they were; unchanged
/// when no "/" follows the host.
std::string EncodeUrlPathSegments(std::string_view url, const std::function<bool(std::string_view)>& keep,
                                  const std::function<std::string(std::string_view)>& encode);

}  // namespace Reelplot
