#pragma once

#include "engine/base/names.h"

#include <memory>
#include <string>

namespace Reelplot::Engine {

/// Whether a host answers, and how fast: the time a connection to its port takes to open. It runs on a thread of
/// its own, so that neither the name look-up nor a silent host holds a frame; look at it once a frame. Copies share
/// the ping; dropping them all lets it finish unseen. The end of the run waits for a ping still under way. Main
/// thread only.
class ReachabilityPing {
public:
    /// Gives up after `timeoutSeconds`.
    ReachabilityPing(std::string host, int port, float timeoutSeconds = 2);

    bool IsDone() const;
    /// Milliseconds until the host answered, or -1 when it did not (or not yet).
    int Time() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Reelplot::Engine
