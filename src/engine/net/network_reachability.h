#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// Whether the device has no network. While it has none, every new request fails at once with a connection error;
/// requests already under way go on. A new run starts online. Main thread only.
bool IsOffline();
void SetOffline(bool offline);

}  // namespace Reelplot::Engine
