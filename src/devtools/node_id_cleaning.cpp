#include "devtools/node_jump_controller.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"

#include <array>
#include <string_view>

namespace Reelplot {

namespace {

constexpr int maxNodeIdCharacters = 100;

std::optional<std::string> FindGuid(std::string_view text) {
    static const std::string_view pattern =
        "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}";
    const Engine::RegexMatch match = Engine::Regex(pattern).Search(text);
    if (!match.success)
        return std::nullopt;
    return match.value;
}

std::string RemoveAll(const std::string& text, std::string_view pattern, bool ignoreCase = false) {
    Engine::RegexOptions options;
    options.ignoreCase = ignoreCase;
    return Engine::Regex(pattern, options).Replace(text, "").text;
}

/// What a log line or a compiler message wraps around the id it mentions.
std::string StripLogNoise(const std::string& raw) {
    std::string text = RemoveAll(raw, "<[^>]+>");
    for (std::string_view marker : {"[ERROR]", "[NodeJumpController]", "节点", "'", "\""})
        text = Engine::ReplaceAll(text, marker, "");
    for (std::string_view phrase : {"error CS", "does not contain", "definition for", "no accessible extension method",
                                    "are you missing a using directive", "or an assembly reference"})
        text = RemoveAll(text, phrase, true);
    text = Engine::Trim(text);
    text = RemoveAll(text, R"([A-Za-z]:\\[^\s]+|Assets\\[^\s]+)");
    return RemoveAll(text, R"(\(\d+,\d+\))");
}

}  // namespace

std::optional<std::string> NodeJumpController::CleanNodeId(const std::string& raw) {
    if (raw.empty())
        return std::nullopt;
    if (std::optional<std::string> guid = FindGuid(raw))
        return guid;
    const std::string stripped = StripLogNoise(raw);
    if (std::optional<std::string> guid = FindGuid(stripped))
        return guid;
    std::string id = Engine::Trim(stripped);
    // A longer text is no id; cutting it would jump to a node nobody asked for.
    if (id.empty() || Engine::CharacterCount(id) > maxNodeIdCharacters)
        return std::nullopt;
    return id;
}

}  // namespace Reelplot
