#include "engine/adsdk/ad_sdk.h"

#include "engine/adsdk/ad_stand_in.h"
#include "engine/base/run_state.h"

namespace Reelplot::Engine {

namespace {
struct NetworkSlot {
    std::unique_ptr<AdSdk> network;
};
}  // namespace

AdSdk& AdNetwork() {
    NetworkSlot& slot = RunState<NetworkSlot>();
    if (!slot.network)
        slot.network = std::make_unique<AdStandIn>();
    return *slot.network;
}

void ReplaceAdSdk(std::unique_ptr<AdSdk> network) {
    RunState<NetworkSlot>().network = std::move(network);
}

void StepAdNetwork(double realSeconds) {
    // Looks up the slot without creating it, so stepping alone never starts a network.
    if (NetworkSlot* slot = ExistingRunState<NetworkSlot>(); slot && slot->network)
        slot->network->Step(realSeconds);
}

AdStandIn* RunningAdStandIn() {
    return dynamic_cast<AdStandIn*>(&AdNetwork());
}

}  // namespace Reelplot::Engine
