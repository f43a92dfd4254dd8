#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "foundation/log_config.h"
#include "foundation/log_level.h"
#include "foundation/log_tag.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The one front through which the game writes its diagnostics. A line passes when logging is switched on and its
/// category is enabled; a Debug or Info line that repeats the last one too soon is dropped; what remains is coloured
/// by its category, stamped with the local time and written to the engine's log. While logging is off the manager
/// also silences everything else that reaches the engine's log.
///
/// Placed in the start scene and never created by a look-up.
class LogManager : public Component {
public:
    static constexpr bool GLOBAL_LOG_ENABLED = true;

    /// Set by the scene, else found or made as the manager initialises.
    std::shared_ptr<LogConfig> logConfig;
    /// The manager's own copy of the switch; the line filter and the bridge consult the configuration's.
    bool enableLogging = false;
    /// Follows each error line with the call stack.
    bool enableStackTrace = false;

    /// The registered manager, else the first active one in the scene, which is then registered. Without one, an
    /// engine warning, and a fresh look on the next call.
    static LogManager* Instance();

    static void Log(std::string_view message, LogTag tag = LogTag::General);
    static void Log(std::string_view message, LogTag tag, LogLevel level);
    /// The text is built only once the line is known to pass.
    static void Log(const std::function<std::string()>& buildMessage, LogTag tag);
    static void LogWarning(std::string_view message, LogTag tag = LogTag::General);
    static void LogError(std::string_view message, LogTag tag = LogTag::General);
    /// Written only in a development build (started with --dev).
    static void LogDebug(std::string_view message, LogTag tag = LogTag::General);
    static void LogDebugEditor(std::string_view message, LogTag tag = LogTag::General);
    /// "[prefix] message"; an empty prefix adds nothing.
    static void LogWithPrefix(std::string_view prefix, std::string_view message, LogTag tag = LogTag::General,
                              LogLevel level = LogLevel::Info);
    /// The layout trace of the variable bars.
    static void LogVarBarAlign(std::string_view message, LogLevel level = LogLevel::Info);
    /// Kept for callers of the mobile log; writes nothing.
    static void LogMobile(std::string_view message, LogTag tag = LogTag::General);

    // Format forms: the text is formatted only when the line passes.
    template <class... Arguments>
    static void Info(LogTag tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (Passes(tag))
            Log(fmt::format(format, std::forward<Arguments>(arguments)...), tag, LogLevel::Info);
    }
    template <class... Arguments>
    static void Warning(LogTag tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (Passes(tag))
            Log(fmt::format(format, std::forward<Arguments>(arguments)...), tag, LogLevel::Warning);
    }
    template <class... Arguments>
    static void Error(LogTag tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (Passes(tag))
            Log(fmt::format(format, std::forward<Arguments>(arguments)...), tag, LogLevel::Error);
    }
    template <class... Arguments>
    static void Debug(LogTag tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (IsDevelopmentBuild() && Passes(tag))
            Log(fmt::format(format, std::forward<Arguments>(arguments)...), tag, LogLevel::Debug);
    }

    /// Whether a line of this category would be written now: a manager with a configuration, logging on, the tag
    /// enabled. Repeats may still be dropped.
    static bool Passes(LogTag tag);

    bool IsTagEnabled(LogTag tag) const;
    void SetLoggingEnabled(bool enabled) { enableLogging = enabled; }
    /// The switch that counts.
    void SetConfigLoggingEnabled(bool enabled);
    void SetTagEnabled(LogTag tag, bool enabled);
    void SetTagColor(LogTag tag, Color color);
    /// Clamped to 0..60; 0 switches de-duplication off.
    void SetDedupIntervalSeconds(float seconds);
    float DedupIntervalSeconds() const { return _dedupIntervalSeconds; }
    std::vector<LogTag> GetEnabledTags() const;
    std::map<LogTag, Color> GetTagColors() const;

    static bool IsMobilePlatform() { return true; }
    static void ForceEnableMobileLogging();
    static void TestMobileLogging();

    void Awake() override;
    void OnDestroy() override;

private:
    class LogManagerLogHandler;

    static bool IsDevelopmentBuild();
    void Initialize();
    void InitializeEngineLogBridge();
    void WriteLine(std::string_view message, LogTag tag, LogLevel level);
    bool IsRepeat(std::string_view message, LogTag tag);
    bool LetsEngineLogThrough() const { return logConfig && logConfig->enableLogging; }

    float _dedupIntervalSeconds = 1;
    std::string _lastDedupMessage;
    LogTag _lastDedupTag = LogTag::General;
    double _lastDedupTime = 0;
    bool initialized = false;
    /// What the engine's log went to before the bridge was put in front of it.
    LogHandler _defaultLogHandler;
};

/// Makes the log manager when the scene has none.
class LogSystemInitializer : public Component {
public:
    bool autoInitialize = true;
    bool createLogManagerIfNotExists = true;

    void InitializeLogSystem();
    void ManualInitialize() { InitializeLogSystem(); }
    void TestLogSystem();

    void Awake() override;
    void Start() override;
};

}  // namespace Reelplot
