#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"

#include <optional>
#include <string_view>

namespace Reelplot::Engine {

/// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha is opaque when left out), or a basic colour name such as
/// "red", "darkblue" or "grey". Letter case does not matter; anything else gives nothing.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace Reelplot::Engine
