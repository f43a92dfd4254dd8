#pragma once

#include "engine/base/names.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {

// Unicode's full case mappings, the same whatever the user's language. Ill-formed UTF-8 comes out as U+FFFD.

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// The form under which texts that differ only in letter case are equal.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view left, std::string_view right);
/// Below, at or above zero as `left` sorts before, with or after `right`, by code point after folding.
int CompareIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

}  // namespace Reelplot::Engine
