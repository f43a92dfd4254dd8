#include "engine/net/network_reachability.h"

#include "engine/base/run_state.h"

namespace Reelplot::Engine {
namespace {

struct Reachability {
    bool offline = false;
};

}  // namespace

bool IsOffline() {
    const Reachability* reachability = ExistingRunState<Reachability>();
    return reachability && reachability->offline;
}

void SetOffline(bool offline) {
    RunState<Reachability>().offline = offline;
}

}  // namespace Reelplot::Engine
