#pragma once

#include "engine/text/regex.h"

#include <functional>
#include <string>
#include <string_view>

namespace Reelplot {

struct RegexReplaceResult {
    /// The input unchanged when the search failed.
    std::string text;
    bool failed = false;
};

/// Replaces every match, left to right, by what `replace` makes of it.
RegexReplaceResult ReplaceEachMatch(const Regex& pattern, std::string_view text,
                                    const std::function<std::string(const RegexMatch&)>& replace);

}  // namespace Reelplot
