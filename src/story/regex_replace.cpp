/*
 * Rebuilds a text from the stretches between regex matches and the replacements for the matches,
 * using one forward pass over the input.
 */
#include "story/regex_replace.h"

#include "engine/text/utf8.h"

namespace Reelplot {

RegexReplaceResult ReplaceEachMatch(const Regex& pattern, std::string_view text,
                                    const std::function<std::string(const RegexMatch&)>& replace) {
    const RegexMatches found = pattern.FindAll(text);
    // Returns before any call to replace, so a failed search has no side effects from it.
    if (found.failed)
        return {std::string(text), true};
    std::string result;
    std::size_t copied = 0;
    for (const RegexMatch& match : found.matches) {
        // Matches count characters; the text is cut by bytes.
        const std::size_t start = ByteOffsetOfCharacter(text, match.index);
        const std::size_t end = ByteOffsetOfCharacter(text, match.index + match.length);
        // Needs matches in ascending order without overlap; otherwise start - copied would wrap
        // around.
        result.append(text.substr(copied, start - copied));
        result += replace(match);
        copied = end;
    }
    result.append(text.substr(copied));
    return {std::move(result), false};
}

}  // namespace Reelplot
