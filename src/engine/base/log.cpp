/*
 * Sends log lines to the handler kept in run state, or to standard error when there is none.
 */
#include "engine/base/log.h"

#include "engine/base/run_state.h"

#include <cstdio>

namespace Reelplot::Engine {
namespace {

struct LogState {
    LogHandler handler;
};

}  // namespace

void SetLogHandler(LogHandler handler) {
    RunState<LogState>().handler = std::move(handler);
}

void WriteLog(LogKind kind, std::string_view message) {
    // Looks without creating, so logging from a destructor during EndRun makes no new state.
    const LogState* state = ExistingRunState<LogState>();
    if (state && state->handler) {
        state->handler(kind, message);
        return;
    }
    // Indexed by LogKind's value, so both orders must match.
    static constexpr const char* prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(kind)], static_cast<int>(message.size()),
                 message.data());
}

}  // namespace Reelplot::Engine
