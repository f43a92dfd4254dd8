#pragma once

#include <cstdint>

namespace Reelplot {

/// How severe a log line is. Debug and Info lines may be dropped as repeats; warnings and errors never are.
enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

}  // namespace Reelplot
