#pragma once

#include "engine/base/names.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// The JSON tree. Objects keep their members in the order read or inserted, so that what is written back out comes
/// in a stable, meaningful order.
using Json = nlohmann::ordered_json;

/// A value, or why there is none.
template <class T>
struct JsonResult {
    T value{};
    /// Empty on success.
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Deeper nesting than this is refused rather than risking the stack.
inline constexpr int maxJsonDepth = 512;

/// Parses a whole document (a byte order mark is skipped). Nesting deeper than `maxDepth` is an error, found before
/// anything is built.
JsonResult<Json> ParseJson(std::string_view text, int maxDepth = maxJsonDepth);

/// The document as text, compact or indented by `indent` spaces. Bytes that are no UTF-8 become U+FFFD instead of
/// failing.
std::string WriteJson(const Json& json, int indent = -1);

}  // namespace Reelplot::Engine
