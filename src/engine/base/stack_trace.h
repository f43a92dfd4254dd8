#pragma once

#include "engine/base/names.h"

#include <string>

namespace Reelplot::Engine {

/// The calls that led here, innermost first, one per line, with readable names where the program has them.
std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace Reelplot::Engine
