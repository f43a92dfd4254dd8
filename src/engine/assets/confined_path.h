#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// `root`/`relative`, or nothing if `relative` is absolute or climbs with "..". The file need not exist.
std::optional<std::string> PathInside(const std::string& root, std::string_view relative);

/// Does the existing `path`, with its links followed, lie under `root`?
bool ResolvesInside(const std::string& root, const std::string& path);

}  // namespace Reelplot::Engine
