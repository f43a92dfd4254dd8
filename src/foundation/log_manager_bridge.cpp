#include "engine/base/run_state.h"
#include "engine/scene/event.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"

#include <cstdio>

namespace Reelplot {
namespace {

struct EngineLogHandlers {
    LogHandler output;
    Event<LogKind, std::string_view> linesWritten;
    /// The handler the game installed last, so that a later bridge wraps an earlier one.
    LogHandler current;
};

void WriteToStandardError(LogKind kind, std::string_view message) {
    static constexpr const char* prefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(kind)], static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

void SetEngineLogOutput(LogHandler handler) {
    EngineLogHandlers& handlers = RunState<EngineLogHandlers>();
    handlers.output = std::move(handler);
    handlers.current = nullptr;
    SetLogHandler(EngineLogOutput());
}

LogHandler EngineLogOutput() {
    return [](LogKind kind, std::string_view message) {
        EngineLogHandlers& handlers = RunState<EngineLogHandlers>();
        if (handlers.output)
            handlers.output(kind, message);
        else
            WriteToStandardError(kind, message);
        handlers.linesWritten.Raise(kind, message);
    };
}

void AddEngineLogListener(Observed owner, std::function<void(LogKind kind, std::string_view message)> listener) {
    RunState<EngineLogHandlers>().linesWritten.Add(std::move(owner), std::move(listener));
}

/// Lets the engine's log through to the handler that was in place only while its manager exists and has logging
/// switched on. It is never taken out again: once the manager is gone, the engine's log stays silent.
class LogManager::LogManagerLogHandler {
public:
    Handle<LogManager> owner;
    LogHandler innerHandler;

    void operator()(LogKind kind, std::string_view message) const {
        const LogManager* manager = owner.Get();
        if (manager && manager->LetsEngineLogThrough() && innerHandler)
            innerHandler(kind, message);
    }
};

void LogManager::InitializeEngineLogBridge() {
    if (_defaultLogHandler)
        return;
    EngineLogHandlers& handlers = RunState<EngineLogHandlers>();
    _defaultLogHandler = handlers.current ? handlers.current : EngineLogOutput();
    handlers.current = LogManagerLogHandler{Handle<LogManager>(this), _defaultLogHandler};
    SetLogHandler(handlers.current);
}

}  // namespace Reelplot
