/*
 * Takes log calls from anywhere in the game, filters them and writes them to the engine log as
 * coloured, time-stamped lines. The static calls funnel into the three-argument Log, which finds
 * the single manager and hands over to its WriteLine. There the configuration's switch and tag
 * list decide what passes, and quick repeats are dropped. Awake must have run Initialize first, or
 * been given a configuration by the scene, because without one every line is discarded.
 */
#include "foundation/log_manager.h"

#include "engine/base/stack_trace.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "foundation/single_instance.h"

#include <algorithm>

namespace Reelplot {
namespace {

// Kept per run rather than per manager, so a second manager whose Awake runs during the first
// one's set-up sees the flag too.
struct LogManagerState {
    bool isInitializing = false;
};

constexpr std::string_view missingManagerWarning =
    "[LogManager] 未在场景中找到实例，请确认LogManager对象已放置并启用。";

// Pads each part to a fixed width, for example "[09:05:03.007] text".
std::string Stamped(std::string_view message) {
    const LocalTime now = ToLocalTime(Now());
    return fmt::format("[{:02}:{:02}:{:02}.{:03}] {}", now.hour, now.minute, now.second, now.millisecond, message);
}

std::string ColorOpening(const LogConfig& config, LogTag tag) {
    const auto found = config.tagColors.find(tag);
    if (found == config.tagColors.end())
        return "<color=white>";
    return "<color=#" + ColorToHexDigits(found->second) + ">";
}

}  // namespace

// The warning goes straight to WriteLog: LogWarning would call Instance again and recurse without
// end. It is written on every failed look-up.
LogManager* LogManager::Instance() {
    if (LogManager* found = SingleInstance<LogManager>::Find())
        return found;
    WriteLog(LogKind::Warning, missingManagerWarning);
    return nullptr;
}

bool LogManager::Passes(LogTag tag) {
    const LogManager* manager = Instance();
    return manager && manager->logConfig && manager->logConfig->enableLogging && manager->logConfig->IsTagEnabled(tag);
}

void LogManager::Log(std::string_view message, LogTag tag) {
    Log(message, tag, LogLevel::Info);
}

void LogManager::Log(std::string_view message, LogTag tag, LogLevel level) {
    LogManager* manager = Instance();
    if (!manager || !manager->logConfig || !manager->logConfig->enableLogging)
        return;
    manager->WriteLine(message, tag, level);
}

// The builder runs only if the line would get past the switch and the tag list, which spares
// costly formatting. Repeats are detected later, on the finished text, so a dropped repeat has
// still been built.
void LogManager::Log(const std::function<std::string()>& buildMessage, LogTag tag) {
    if (buildMessage && Passes(tag))
        Log(buildMessage(), tag, LogLevel::Info);
}

void LogManager::LogWarning(std::string_view message, LogTag tag) {
    Log(message, tag, LogLevel::Warning);
}

void LogManager::LogError(std::string_view message, LogTag tag) {
    Log(message, tag, LogLevel::Error);
}

void LogManager::LogDebug(std::string_view message, LogTag tag) {
    if (IsDevelopmentBuild())
        Log(message, tag, LogLevel::Debug);
}

// Unlike LogDebug it does not test the build type; the switch and tag list still apply.
void LogManager::LogDebugEditor(std::string_view message, LogTag tag) {
    Log(message, tag, LogLevel::Debug);
}

void LogManager::LogWithPrefix(std::string_view prefix, std::string_view message, LogTag tag, LogLevel level) {
    if (prefix.empty()) {
        Log(message, tag, level);
        return;
    }
    Log(fmt::format("[{}] {}", prefix, message), tag, level);
}

void LogManager::LogVarBarAlign(std::string_view message, LogLevel level) {
    LogWithPrefix("VarBarAlign", message, LogTag::General, level);
}

void LogManager::LogMobile(std::string_view /*message*/, LogTag /*tag*/) {}

bool LogManager::IsDevelopmentBuild() {
    return Device::IsDevelopmentBuild();
}

bool LogManager::IsTagEnabled(LogTag tag) const {
    return logConfig && logConfig->IsTagEnabled(tag);
}

// Changes the configuration's own switch, the one Passes, Log and WriteLine test.
void LogManager::SetConfigLoggingEnabled(bool enabled) {
    if (logConfig)
        logConfig->enableLogging = enabled;
}

void LogManager::SetTagEnabled(LogTag tag, bool enabled) {
    if (!logConfig)
        return;
    if (enabled)
        logConfig->EnableTag(tag);
    else
        logConfig->DisableTag(tag);
}

void LogManager::SetTagColor(LogTag tag, Color color) {
    if (logConfig)
        logConfig->SetTagColor(tag, color);
}

// 90 becomes 60 and -1 becomes 0. Zero turns the suppression of repeats off, since WriteLine
// requires an interval above 0.
void LogManager::SetDedupIntervalSeconds(float seconds) {
    _dedupIntervalSeconds = std::clamp(seconds, 0.0f, 60.0f);
}

// Returns a copy; editing it does not change what passes.
std::vector<LogTag> LogManager::GetEnabledTags() const {
    return logConfig ? logConfig->enabledTags : std::vector<LogTag>();
}

std::map<LogTag, Color> LogManager::GetTagColors() const {
    return logConfig ? logConfig->tagColors : std::map<LogTag, Color>();
}

// Adds three tags to those already enabled and removes none. They are the tags TestMobileLogging
// writes under.
void LogManager::ForceEnableMobileLogging() {
    LogManager* manager = Instance();
    if (!manager)
        return;
    manager->SetLoggingEnabled(true);
    manager->SetConfigLoggingEnabled(true);
    for (LogTag tag : {LogTag::General, LogTag::Security, LogTag::Debug})
        manager->SetTagEnabled(tag, true);
}

void LogManager::TestMobileLogging() {
    Log("移动平台日志测试消息", LogTag::General);
    LogWarning("移动平台警告测试", LogTag::Security);
    LogError("移动平台错误测试", LogTag::Debug);
}

void LogManager::Awake() {
    LogManagerState& state = RunState<LogManagerState>();
    if (state.isInitializing)
        return;
    const LogManager* registered = SingleInstance<LogManager>::Registered();
    // Another manager already holds the registration, so this one removes its whole object before
    // touching the configuration or the bridge.
    if (registered && registered != this) {
        Destroy(&Object());
        return;
    }
    // A look-up may have registered this manager before its creation step; it still initialises, once.
    if (initialized)
        return;
    state.isInitializing = true;
    SingleInstance<LogManager>::Register(*this);
    DontDestroyOnLoad(Object());
    // Runs before the bridge is set up, so that a configuration is in place by then.
    Initialize();
    InitializeEngineLogBridge();
    initialized = true;
    state.isInitializing = false;
}

void LogManager::OnDestroy() {
    SingleInstance<LogManager>::Unregister(*this);
}

// A configuration given by the scene wins, then the built-in resource, then a default one. That
// last one enables three tags but leaves enableLogging false, so it prints nothing until logging
// is switched on.
void LogManager::Initialize() {
    if (!logConfig)
        logConfig = LogConfig::LoadResource("LogConfig");
    if (!logConfig) {
        logConfig = LogConfig::Create();
        logConfig->InitializeDefaultTags();
    }
    // Needed for a configuration set by the scene, which may have no colours yet; for the other
    // two it changes nothing.
    logConfig->OnEnable();
    enableLogging = logConfig->enableLogging;
    // WriteLine reads this copy, so changing the configuration's flag later does not affect
    // traces.
    enableStackTrace = logConfig->enableStackTrace;
}

// Compares with the last remembered line only, so A, B, A all pass. A repeat does not renew the
// time: with an interval of 2 seconds and the same text every 0.5, lines pass at 0 and 2 and those
// between are dropped. The level is not compared, so Debug and Info lines with equal text count as
// repeats.
bool LogManager::IsRepeat(std::string_view message, LogTag tag) {
    const double now = RealtimeSinceStartup();
    if (message == _lastDedupMessage && tag == _lastDedupTag && now - _lastDedupTime < _dedupIntervalSeconds)
        return true;
    _lastDedupMessage = message;
    _lastDedupTag = tag;
    _lastDedupTime = now;
    return false;
}

void LogManager::WriteLine(std::string_view message, LogTag tag, LogLevel level) {
    if (!logConfig || !logConfig->enableLogging || !logConfig->IsTagEnabled(tag))
        return;
    // Warnings and errors skip IsRepeat altogether, so they also leave the remembered line
    // unchanged.
    const bool mayRepeat = level == LogLevel::Debug || level == LogLevel::Info;
    if (mayRepeat && _dedupIntervalSeconds > 0 && IsRepeat(message, tag))
        return;
    const std::string opening = ColorOpening(*logConfig, tag);
    // Stamped only after the repeat test; with the time included, equal messages would hardly ever
    // match.
    const std::string stamped = Stamped(message);
    switch (level) {
    case LogLevel::Debug: WriteLog(LogKind::Info, opening + "[DEBUG] " + stamped + "</color>"); break;
    case LogLevel::Info: WriteLog(LogKind::Info, opening + stamped + "</color>"); break;
    case LogLevel::Warning: WriteLog(LogKind::Warning, opening + "[WARNING] " + stamped + "</color>"); break;
    case LogLevel::Error:
        WriteLog(LogKind::Error, opening + "[ERROR] " + stamped + "</color>");
        if (enableStackTrace)
            WriteLog(LogKind::Error, "StackTrace: " + CurrentStackTrace(2));
        break;
    }
}

}  // namespace Reelplot
