/*
 * Numbers listeners from one counter that all events share, so an id from one event matches no
 * listener of another.
 */
#include "engine/scene/event.h"

#include "engine/base/run_state.h"

namespace Reelplot::Engine::Detail {
namespace {

struct ListenerIds {
    ListenerId next = 1;
};

}  // namespace

ListenerId NextListenerId() {
    return RunState<ListenerIds>().next++;
}

}  // namespace Reelplot::Engine::Detail
