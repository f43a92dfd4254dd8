/*
 * Turns text into a JSON tree and back. Parsing first scans the raw text for excessive nesting,
 * then runs the library's parser and turns its exceptions into an error string, so callers check
 * Ok() instead of catching.
 */
#include "engine/json/json.h"

#include <fmt/format.h>

namespace Reelplot::Engine {
namespace {

/// Where the text first nests deeper than allowed, if it does. Brackets inside strings do not count.
std::optional<size_t> FindTooDeepNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character, so that the quote in \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" is refused at byte 2, the third bracket.
            if (++depth > maxDepth)
                return at;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket may take this below zero; the parser then refuses the text
            // itself.
            --depth;
        }
    }
    return std::nullopt;
}

/// The library's message without its own "[json.exception...]" prefix.
std::string_view PlainMessage(std::string_view message) {
    if (message.starts_with('[')) {
        if (const size_t end = message.find("] "); end != std::string_view::npos)
            message.remove_prefix(end + 2);
    }
    return message;
}

}  // namespace

JsonResult<Json> ParseJson(std::string_view text, int maxDepth) {
    if (const std::optional<size_t> at = FindTooDeepNesting(text, maxDepth))
        return {.error = fmt::format("JSON nests deeper than {} levels at byte {}", maxDepth, *at)};
    try {
        return {.value = Json::parse(text)};
    } catch (const Json::exception& failure) {
        return {.error = std::string(PlainMessage(failure.what()))};
    }
}

std::string WriteJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Reelplot::Engine
