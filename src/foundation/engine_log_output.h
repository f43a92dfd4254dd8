#pragma once

#include "engine/base/handle.h"
#include "engine/base/log.h"

#include <functional>

namespace Reelplot {

/// Where the engine's log goes beneath the log manager's filter. The engine cannot tell which handler is in place,
/// so whoever gives the run its own output (the app, a test) names it here, before the log manager comes up; it is
/// installed at once and becomes what the manager's filter lets lines through to. Without one, lines go to standard
/// error as the engine itself writes them.
void SetEngineLogOutput(LogHandler handler);
LogHandler EngineLogOutput();

/// Lines that reach the output past the filter, for the in-game debug console. The listener goes with its owner.
void AddEngineLogListener(Observed owner, std::function<void(LogKind kind, std::string_view message)> listener);

}  // namespace Reelplot
