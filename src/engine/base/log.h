#pragma once

#include "engine/base/names.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Reelplot::Engine {

enum class LogKind { Info, Warning, Error, Exception };

/// Receives every line of the engine's log. The game installs its own to filter and colour lines; without one,
/// lines go to standard error.
using LogHandler = std::function<void(LogKind kind, std::string_view message)>;

void SetLogHandler(LogHandler handler);
void WriteLog(LogKind kind, std::string_view message);

template <class... Arguments>
void LogInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteLog(LogKind::Info, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void LogWarning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteLog(LogKind::Warning, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void LogError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteLog(LogKind::Error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

}  // namespace Reelplot::Engine
