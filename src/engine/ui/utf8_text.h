#pragma once

// Counting and cutting UTF-8 by character, for editing. Not for the game.

#include "engine/base/names.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine::Detail {

/// The byte offset where each character starts, and the text's end last: a text of n characters gives n + 1.
std::vector<size_t> CharacterOffsets(std::string_view text);
int CharacterCount(std::string_view text);
/// The text with broken sequences and control characters taken out; line breaks stay when `keepLineBreaks`.
std::string CleanInput(std::string_view text, bool keepLineBreaks);
/// The first `count` characters.
std::string FirstCharacters(std::string_view text, int count);

}  // namespace Reelplot::Engine::Detail
