/*
 * Writes a routed choice's line only when two switches agree: the trace's own flag, kept in the
 * run state and on by default, and the log manager's StoryPlayer tag; without a log manager
 * nothing is written.
 */
#include "foundation/choice_route_trace.h"

#include "engine/base/run_state.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

struct ChoiceRouteTraceState {
    bool enabled = true;
};

}  // namespace

bool ChoiceRouteTrace::Enabled() {
    return RunState<ChoiceRouteTraceState>().enabled;
}

void ChoiceRouteTrace::SetEnabled(bool enabled) {
    RunState<ChoiceRouteTraceState>().enabled = enabled;
}

void ChoiceRouteTrace::Write(std::string_view detail) {
    if (!Enabled())
        return;
    const LogManager* manager = LogManager::Instance();
    if (manager && manager->IsTagEnabled(LogTag::StoryPlayer))
        LogManager::Info(LogTag::StoryPlayer, "[ChoiceRoute] {}", detail);
}

}  // namespace Reelplot
