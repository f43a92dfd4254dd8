#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// Keeps the process's memory close to what it really holds while clips decode on many threads: a few allocation
/// pools shared by every thread, rather than up to eight a core, each keeping freed blocks of its own. Call before the
/// first threads start.
void LimitAllocatorPools();

}  // namespace Reelplot::Engine
