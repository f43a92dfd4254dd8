/*
 * Loads the debug document and applies it to the log manager and the debug console, once per
 * loader. A routine waits for the configuration manager, then for its preload event or a cached
 * copy of the document, and goes ahead with what is available when time runs out. The applied flag
 * is shared by the routine and the event listener, so that whichever comes first does the work and
 * the other stands down. StartUpLogConfig is separate: it needs no loader object and reads only
 * the built-in text.
 */
#include "foundation/debug_config_loader.h"

#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/debug_console.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

// One budget for both waits: if the manager appears after 2 seconds, about 1 second is left for
// its document.
constexpr float waitBudgetSeconds = 3;
constexpr std::string_view documentName = "DebugConfig";

/// Diagnostics go straight to the engine's log, which shows them only while logging lets it through.
void Diagnose(std::string_view message) {
    WriteLog(LogKind::Info, fmt::format("{} {}", DebugConfigLoader::LogPrefix, message));
}

void Warn(std::string_view message) {
    WriteLog(LogKind::Warning, fmt::format("{} {}", DebugConfigLoader::LogPrefix, message));
}

}  // namespace

void DebugConfigLoader::TryApplyDebugConfig() {
    // The object holds nothing but the loader, which is why ApplyAndRemove can destroy all of it.
    GameObject::Create("[DebugConfigLoader]").AddComponent<DebugConfigLoader>();
}

void DebugConfigLoader::Start() {
    StartRoutine(WaitConfigManagerThenApply());
}

Routine DebugConfigLoader::WaitConfigManagerThenApply() {
    float elapsed = 0;
    ConfigManager* manager = ConfigManager::Instance();
    while (!manager && elapsed < waitBudgetSeconds) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
        manager = ConfigManager::Instance();
    }
    if (!manager) {
        Diagnose("ConfigManager 未就绪，直接使用 Resources 回退");
        ApplyAndRemove();
        co_return;
    }

    // The manager may be destroyed while the routine is suspended. The handle then tests false,
    // where the raw pointer would dangle.
    const Handle<ConfigManager> configManager(manager);
    const ListenerId listener = manager->OnConfigFilesPreloaded.Add(this, [this](const std::vector<std::string>&) {
        if (applied)
            return;
        // Set before applying, so that the routine finds it on its next frame and does not apply a
        // second time.
        applied = true;
        Diagnose("ConfigManager 预加载完成，开始应用 DebugConfig");
        ApplyAndRemove();
    });
    // Refers to the handle in the routine's own frame, so it may be called only while the routine
    // is still running.
    const auto unsubscribe = [&configManager, listener] {
        if (configManager)
            configManager->OnConfigFilesPreloaded.Remove(listener);
    };

    while (!applied && elapsed < waitBudgetSeconds) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
        // Checked again after the suspension, as the preload event may have fired in the meantime.
        if (applied)
            co_return;
        std::string text;
        // Covers a document that was cached before the listener was added, for which the event may
        // never come. An empty text ends the wait as well; LoadDebugConfig then turns to the
        // built-in document.
        if (configManager && configManager->TryGetConfigFileText(std::string(documentName), text,
                                                                 std::string(DebugConfigResourcePath), false)) {
            applied = true;
            unsubscribe();
            Diagnose("已从 ConfigManager 缓存读到 DebugConfig，开始应用");
            ApplyAndRemove();
            co_return;
        }
    }
    if (applied)
        co_return;
    // Reached when the budget is used up, also when the manager itself appeared only at its very
    // end and the loop above never ran.
    applied = true;
    unsubscribe();
    Diagnose("等待超时，使用当前可用来源应用配置");
    ApplyAndRemove();
}

void DebugConfigLoader::ApplyAndRemove() {
    ApplyDebugConfig();
    Destroy(&Object());
}

void DebugConfigLoader::ApplyDebugConfig() {
    Diagnose("DebugConfigLoader 开始应用配置");
    const std::optional<DebugConfigData> data = LoadDebugConfig();
    if (!data) {
        Diagnose("未加载到 DebugConfig，跳过 LogManager/Console 配置");
    } else {
        const auto& tags = data->enabledLogTags;
        // A missing tag list prints as "null" and an empty one as nothing, both with count 0, so
        // the log tells them apart.
        WriteLog(
            LogKind::Info,
            fmt::format("{} 已加载 DebugConfig: enableLogManager={}, enableConsole={}, enabledLogTags={}(count={})",
                        LogPrefix, FormatBool(data->enableLogManager), FormatBool(data->enableConsole),
                        tags ? Join(*tags, ",") : "null", tags ? tags->size() : 0));
        if (data->enableLogManager) {
            Diagnose("分支: 开启 LogManager，调用 ApplyLogManagerConfig");
            ApplyLogManagerConfig(*data);
        } else {
            Diagnose("分支: 关闭 LogManager，调用 ApplyLogManagerOff");
            ApplyLogManagerOff();
        }
        // Set whether logging was turned on or off. Zero, which is also the value when the
        // document omits the field, and negative numbers become 1 second; 0.5 stays 0.5.
        if (LogManager* logManager = LogManager::Instance())
            logManager->SetDedupIntervalSeconds(data->dedupIntervalSeconds > 0 ? data->dedupIntervalSeconds : 1);
    }
    // Without a document the log settings stay untouched, but the console is still hidden.
    const bool show = data && data->enableConsole;
    Diagnose(fmt::format("调试控制台可见性: {}", FormatBool(show)));
    ApplyDebugConsoleVisibility(show);
}

std::optional<DebugConfigLoader::DebugConfigData> DebugConfigLoader::LoadDebugConfig() {
    std::string text;
    std::string_view source = "无";
    ConfigManager* manager = ConfigManager::Instance();
    // The manager's text comes first and the built-in one is the fallback. The choice depends on
    // whether there is text, not on whether it parses: a manager's document that fails to parse
    // gives no data, and the built-in one is not tried.
    if (manager &&
        manager->TryGetConfigFileText(std::string(documentName), text, std::string(DebugConfigResourcePath), false) &&
        !text.empty()) {
        source = "ConfigManager";
    } else if (std::optional<std::string> builtIn = LoadBuiltInText(DebugConfigResourcePath);
               builtIn && !IsEmptyOrWhiteSpace(*builtIn)) {
        text = std::move(*builtIn);
        source = "Resources";
    } else {
        Diagnose("LoadDebugConfig: ConfigManager 与 Resources 均未取到内容，返回 null");
        return std::nullopt;
    }
    WriteLog(LogKind::Info,
             fmt::format("{} LoadDebugConfig: 来源={}, json长度={}", LogPrefix, source, CharacterCount(text)));
    JsonResult<DebugConfigData> parsed = ParseRecord<DebugConfigData>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        WriteLog(LogKind::Warning, std::string(LogPrefix) + " 解析 DebugConfig 失败: " + parsed.error);
        return std::nullopt;
    }
    return parsed.value;
}

std::shared_ptr<LogConfig> DebugConfigLoader::StartUpLogConfig() {
    // Does not ask the configuration manager, so it can be called before that exists.
    const std::optional<std::string> text = LoadBuiltInText(DebugConfigResourcePath);
    if (!text || IsEmptyOrWhiteSpace(*text))
        return nullptr;
    // An unreadable document is the loader's to report, once the log is what the document says.
    const JsonResult<DebugConfigData> parsed = ParseRecord<DebugConfigData>(*text, JsonReading::Lenient);
    if (!parsed.Ok() || !parsed.value.enableLogManager)
        return nullptr;
    std::shared_ptr<LogConfig> config = LogConfig::Create();
    config->enableLogging = true;
    const std::vector<std::string> names = parsed.value.enabledLogTags.value_or(std::vector<std::string>());
    // Walks the tags rather than the names, so a name that matches no tag is passed over silently.
    // This relies on tag values running from 0 to logTagCount - 1 without gaps.
    for (int value = 0; value < logTagCount; ++value)
        if (IsListed(names, static_cast<LogTag>(value)))
            config->EnableTag(static_cast<LogTag>(value));
    return config;
}

bool DebugConfigLoader::IsListed(const std::vector<std::string>& names, LogTag tag) {
    // Compares whole names without trimming, so a blank around a name in the document keeps it
    // from matching.
    return std::any_of(names.begin(), names.end(),
                       [tag](const std::string& name) { return EqualsIgnoreCase(name, LogTagName(tag)); });
}

void DebugConfigLoader::ApplyLogManagerConfig(const DebugConfigData& data) {
    LogManager* logManager = LogManager::Instance();
    if (!logManager) {
        Warn("ApplyLogManagerConfig: LogManager.Instance 为 null，无法应用");
        return;
    }
    WriteLog(LogKind::Info,
             fmt::format("{} ApplyLogManagerConfig: 设置 SetConfigLoggingEnabled({}), SetLoggingEnabled({})", LogPrefix,
                         "True", "True"));
    // Two separate switches, which this method and ApplyLogManagerOff move together.
    logManager->SetConfigLoggingEnabled(true);
    logManager->SetLoggingEnabled(true);
    const std::vector<std::string> names = data.enabledLogTags.value_or(std::vector<std::string>());
    if (names.empty()) {
        Diagnose("ApplyLogManagerConfig: enabledLogTags 为空，不自动启用任何标签，由配置完全决定输出");
    } else {
        Diagnose("ApplyLogManagerConfig: 按配置白名单设置标签, 启用=[" + Join(names, ",") + "]");
    }
    // Writes every tag, not just the listed ones, so the list replaces the earlier choice. With an
    // empty or missing list logging is on while all tags are off.
    for (int value = 0; value < logTagCount; ++value) {
        const LogTag tag = static_cast<LogTag>(value);
        logManager->SetTagEnabled(tag, IsListed(names, tag));
    }
}

void DebugConfigLoader::ApplyLogManagerOff() {
    LogManager* logManager = LogManager::Instance();
    if (!logManager) {
        Warn("ApplyLogManagerOff: LogManager.Instance 为 null，无法关闭");
        return;
    }
    Diagnose("ApplyLogManagerOff: 设置 SetConfigLoggingEnabled(false), SetLoggingEnabled(false)");
    logManager->SetConfigLoggingEnabled(false);
    logManager->SetLoggingEnabled(false);
}

void DebugConfigLoader::ApplyDebugConsoleVisibility(bool show) {
    GameObject* console = FindDebugConsoleRoot();
    // Not an error: outside development launches DebugConsole creates no console at all.
    if (!console) {
        Diagnose("未找到调试控制台");
        return;
    }
    Diagnose(fmt::format("{}调试控制台: {}", show ? "显示" : "隐藏", console->Name()));
    console->SetActive(show);
}

// A hidden console is found by name only, as tag look-ups see active objects alone.
GameObject* DebugConfigLoader::FindDebugConsoleRoot() const {
    // Tried first because it avoids walking the scene. A console that was just created is
    // inactive, so this look-up does not see it.
    const std::vector<GameObject*> tagged = GameObject::FindAllWithTag(DebugConsole::ObjectTag);
    if (!tagged.empty())
        return tagged.front();
    for (GameObject* root : SceneObjects::Roots())
        if (GameObject* found = FindInChildrenByName(*root, DebugConsole::ObjectName))
            return found;
    return nullptr;
}

// Depth first, starting with the parent itself, and ignoring case. Of several objects with the
// same name the first one in this order is returned, or null when none matches.
GameObject* DebugConfigLoader::FindInChildrenByName(GameObject& parent, std::string_view name) {
    if (EqualsIgnoreCase(parent.Name(), name))
        return &parent;
    for (int index = 0; index < parent.ChildCount(); ++index)
        if (GameObject* found = FindInChildrenByName(parent.Child(index), name))
            return found;
    return nullptr;
}

}  // namespace Reelplot
