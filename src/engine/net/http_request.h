#pragma once

#include "engine/base/names.h"

#include <string>
#include <utility>
#include <vector>

namespace Reelplot::Engine {

enum class HttpMethod { Get, Post, Put, Delete, Head };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// http or https only, also for every redirect on the way.
    std::string url;
    /// Sent in this order. A header left unset gets no default but the transport's own (Host, Content-Length).
    HttpHeaders headers;
    /// Raw bytes, sent as they are with POST and PUT, and with DELETE when not empty.
    std::string body;
    /// The whole transfer's limit; 0 waits as long as the server keeps the connection.
    float timeoutSeconds = 0;
    /// When set, a successful body goes to this file instead of the response, replacing it whole or not at all.
    std::string downloadPath;

    static HttpRequest Get(std::string url) { return {.url = std::move(url)}; }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        return {.method = HttpMethod::Post,
                .url = std::move(url),
                .headers = {{"Content-Type", std::move(contentType)}},
                .body = std::move(body)};
    }
};

}  // namespace Reelplot::Engine
