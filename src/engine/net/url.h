#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~") and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

/// Turns "%XX" back into bytes; a "%" that starts no valid escape stays as it is. With `plusIsSpace`, as in a form
/// body or a query, "+" reads as a space.
std::string PercentDecode(std::string_view text, bool plusIsSpace = false);

/// For a path segment or a query value that must stay one piece: a space becomes "%20", "/" and "&" are escaped.
std::string EscapeDataString(std::string_view text);

/// For a form field or a query value, as browsers send forms: a space becomes "+", and everything but letters,
/// digits and "*-._" is percent-encoded.
std::string EscapeFormValue(std::string_view text);

/// An absolute URI taken apart. The parts keep their escapes; the scheme and the host are in lower case.
struct Uri {
    std::string scheme;
    std::string userInfo;
    /// An IPv6 address keeps its brackets.
    std::string host;
    /// Only when the URI names one.
    std::optional<int> port;
    std::string path;
    /// Without the "?".
    std::string query;
    /// Without the "#".
    std::string fragment;

    /// The named port, else the scheme's usual one, else -1.
    int Port() const;
    std::string ToString() const;
};

/// Null unless the text is "scheme://authority..." with a valid port.
std::optional<Uri> ParseUri(std::string_view text);

/// Percent-encodes what may not stand in a URL's path, query or fragment (spaces, non-ASCII letters), leaving
/// escapes and reserved characters as they are, and the scheme, host and port as written. A text that is no
/// absolute URI comes back unchanged.
std::string ReencodeUrlPath(std::string_view url);

}  // namespace Reelplot::Engine
