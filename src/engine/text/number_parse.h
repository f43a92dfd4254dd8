#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Reelplot::Engine {

// Numbers as the game's documents write them, whatever the user's locale: "." is the decimal mark, a leading "+"
// and surrounding white space are allowed, and anything else left over ("0,5", "12px") fails.

std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// Also reads "NaN", "Infinity" and "-Infinity". A value too large for a float fails; one too small is zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace Reelplot::Engine
