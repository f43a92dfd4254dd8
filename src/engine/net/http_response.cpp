/*
 * Gives read access to a response: the body as bytes or text, and the headers by name. The views
 * of body and headers point into the response's own strings, so they hold only while it lives and
 * is unchanged.
 */
#include "engine/net/http_response.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

// Only A to Z are folded, whatever the locale. Giving equal both ends makes it compare lengths
// too, so "Host" does not match "Hosts".
bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

const std::pair<std::string, std::string>* FindHeader(const HttpHeaders& headers, std::string_view name) {
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [&](const auto& header) { return SameAsciiIgnoringCase(header.first, name); });
    return found == headers.end() ? nullptr : &*found;
}

}  // namespace

std::span<const std::uint8_t> HttpResponse::Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

std::string_view HttpResponse::Text() const {
    std::string_view text = body;
    // These three bytes are the UTF-8 byte order mark; Bytes still returns them.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

std::string_view HttpResponse::Header(std::string_view name) const {
    const auto* header = FindHeader(headers, name);
    // A header sent with an empty value looks the same as a missing one here; HasHeader tells them
    // apart.
    return header ? std::string_view(header->second) : std::string_view();
}

bool HttpResponse::HasHeader(std::string_view name) const {
    return FindHeader(headers, name) != nullptr;
}

std::string_view ToString(HttpResult result) {
    switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    case HttpResult::Timeout: return "Timeout";
    case HttpResult::Aborted: return "Aborted";
    }
    return "?";
}

}  // namespace Reelplot::Engine
