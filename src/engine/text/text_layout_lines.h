#pragma once

// Part of text layout, shared by its files. Not for the game.

#include "engine/base/names.h"

#include <vector>

namespace Reelplot::Engine {

/// For each character, whether a line may break before it, by the Unicode line-breaking rules: Chinese breaks
/// between characters but never before closing punctuation (，。！？」…) nor after opening punctuation.
std::vector<bool> LineBreakOpportunities(const std::vector<char32_t>& characters);

}  // namespace Reelplot::Engine
