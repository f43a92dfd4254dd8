#pragma once

#include "engine/net/http_call.h"
#include "engine/scene/routine.h"

namespace Reelplot {

/// `co_await UntilDone(call)`: resumes in the frame that delivers the call's response. A function rather than a
/// lambda in the `co_await` itself, whose temporaries GCC 12 mishandles.
inline RoutineWait UntilDone(HttpCall call) {
    return WaitUntil([call] { return call.IsDone(); });
}

}  // namespace Reelplot
