#include "engine/net/url.h"

#include <algorithm>
#include <charconv>

namespace Reelplot::Engine {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUnreserved(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (IsAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendEscape(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xF];
}

bool StartsEscape(std::string_view text, size_t at) {
    return at + 2 < text.size() && HexValue(text[at + 1]) >= 0 && HexValue(text[at + 2]) >= 0;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

/// Encodes what a URL part may not hold; valid escapes are kept, so that encoding twice changes nothing.
std::string EncodeUrlPart(std::string_view part, std::string_view keep) {
    std::string out;
    out.reserve(part.size());
    for (size_t at = 0; at < part.size(); ++at) {
        const char c = part[at];
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos || (c == '%' && StartsEscape(part, at)))
            out += c;
        else
            AppendEscape(out, c);
    }
    return out;
}

std::optional<int> ParsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit))
        return std::nullopt;
    int port = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (port > 65535)
        return std::nullopt;
    return port;
}

bool IsValidScheme(std::string_view scheme) {
    if (scheme.empty() || !IsAsciiLetter(scheme.front()))
        return false;
    return std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; });
}

/// Splits "userinfo@host:port" into the URI's fields.
bool ParseAuthority(std::string_view authority, Uri& uri) {
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        uri.userInfo = authority.substr(0, at);
        authority.remove_prefix(at + 1);
    }
    size_t hostEnd = 0;
    if (authority.starts_with('[')) {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos)
            return false;
        ++hostEnd;
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
    }
    uri.host = ToLowerAscii(authority.substr(0, hostEnd));
    const std::string_view rest = authority.substr(hostEnd);
    if (rest.empty())
        return !uri.host.empty();
    if (rest.front() != ':')
        return false;
    if (rest.size() > 1) {
        uri.port = ParsePort(rest.substr(1));
        if (!uri.port)
            return false;
    }
    return !uri.host.empty();
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos)
            out += c;
        else
            AppendEscape(out, c);
    }
    return out;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '%' && StartsEscape(text, at)) {
            out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
            at += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string EscapeDataString(std::string_view text) {
    return PercentEncode(text);
}

std::string EscapeFormValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '*' || c == '-' || c == '.' || c == '_')
            out += c;
        else if (c == ' ')
            out += '+';
        else
            AppendEscape(out, c);
    }
    return out;
}

int Uri::Port() const {
    if (port)
        return *port;
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    if (scheme == "ftp")
        return 21;
    return -1;
}

std::string Uri::ToString() const {
    std::string text = scheme + "://";
    if (!userInfo.empty())
        text += userInfo + '@';
    text += host;
    if (port)
        text += ':' + std::to_string(*port);
    text += path;
    if (!query.empty())
        text += '?' + query;
    if (!fragment.empty())
        text += '#' + fragment;
    return text;
}

std::optional<Uri> ParseUri(std::string_view text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || !IsValidScheme(text.substr(0, schemeEnd)))
        return std::nullopt;
    Uri uri;
    uri.scheme = ToLowerAscii(text.substr(0, schemeEnd));
    text.remove_prefix(schemeEnd + 3);

    if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
        uri.fragment = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    if (const size_t question = text.find('?'); question != std::string_view::npos) {
        uri.query = text.substr(question + 1);
        text = text.substr(0, question);
    }
    const size_t pathStart = std::min(text.find('/'), text.size());
    uri.path = text.substr(pathStart);
    if (!ParseAuthority(text.substr(0, pathStart), uri))
        return std::nullopt;
    return uri;
}

std::string ReencodeUrlPath(std::string_view url) {
    const std::optional<Uri> parsed = ParseUri(url);
    if (!parsed)
        return std::string(url);
    Uri uri = *parsed;
    static constexpr std::string_view pathCharacters = "/:@!$&'()*+,;=";
    static constexpr std::string_view queryCharacters = "/:@!$&'()*+,;=?";
    uri.path = EncodeUrlPart(uri.path, pathCharacters);
    uri.query = EncodeUrlPart(uri.query, queryCharacters);
    uri.fragment = EncodeUrlPart(uri.fragment, queryCharacters);
    return uri.ToString();
}

}  // namespace Reelplot::Engine
