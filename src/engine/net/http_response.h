#pragma once

#include "engine/base/names.h"
#include "engine/net/http_request.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Reelplot::Engine {

enum class HttpResult {
    Success,
    /// No answer: refused, unreachable, offline, a broken or untrusted TLS connection, or a reply that is no HTTP.
    ConnectionError,
    /// The server answered with a code of 400 or more; the body is still there.
    ProtocolError,
    /// The answer came but could not be taken in: a bad encoding, or a download file that could not be written.
    DataProcessingError,
    Timeout,
    /// Cancelled before it finished.
    Aborted,
};

struct HttpResponse {
    HttpResult result = HttpResult::Aborted;
    /// 0 when no HTTP answer came.
    int responseCode = 0;
    /// Empty on success.
    std::string error;
    /// The text after the code on the status line ("Not Found"); empty when the server sent none.
    std::string reasonPhrase;
    /// The raw bytes; empty when the body went to a download file.
    std::string body;
    /// Those of the last answer when redirects were followed, in the order received.
    HttpHeaders headers;
    /// Where the answer came from, after redirects.
    std::string url;

    bool IsSuccess() const { return result == HttpResult::Success; }
    std::span<const std::uint8_t> Bytes() const;
    /// The body as UTF-8 text, without a byte order mark.
    std::string_view Text() const;
    /// The value of the first header of that name, in any letter case; empty when there is none.
    std::string_view Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

std::string_view ToString(HttpResult result);

}  // namespace Reelplot::Engine
