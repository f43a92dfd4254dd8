/*
 * Loads the icon and sound settings on first use and keeps them in the shared run state. The
 * getters go through EnsureInitialized: the first call reads the configuration manager's text or
 * else the built-in one, and later calls compare the manager's text with the one applied last.
 * Both routes end in ApplyJsonConfig, which replaces the settings as a whole. Failures are logged
 * and leave the settings that were in force.
 */
#include "progress/system_ui_config_manager.h"

#include "engine/json/json_record.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "progress/system_ui_config_state.h"

#include <stdexcept>

namespace Reelplot {
namespace {

constexpr std::string_view logPrefix = "[SystemUIConfig] ";

void Info(const std::string& message) {
    LogManager::Log(std::string(logPrefix) + message);
}

void Warn(const std::string& message) {
    LogManager::LogWarning(std::string(logPrefix) + message, LogTag::General);
}

/// The configuration manager's text of the document, or empty.
std::string ConfigManagerText(ConfigManager& manager) {
    // A failed lookup and an empty document both give an empty text, so callers need to test just
    // that.
    std::string text;
    if (!manager.TryGetConfigFileText(std::string(SystemUIConfigManager::ConfigName), text,
                                      std::string(SystemUIConfigManager::ConfigResourcePath), false))
        return {};
    return text;
}

}  // namespace

bool SystemUIConfigManager::EnableVerboseLogs() {
    return SystemUIState().enableVerboseLogs;
}

void SystemUIConfigManager::SetEnableVerboseLogs(bool enable) {
    SystemUIState().enableVerboseLogs = enable;
}

// The reference points into the shared state, whose contents a later refresh overwrites. Copy the
// record to hold on to its values.
const SystemUIButtonConfig& SystemUIConfigManager::GetShopButtonConfig() {
    EnsureInitialized();
    return SystemUIState().configData.shopButton;
}

const SystemUIButtonConfig& SystemUIConfigManager::GetBackpackButtonConfig() {
    EnsureInitialized();
    return SystemUIState().configData.backpackButton;
}

const SystemUICurrencyConfig& SystemUIConfigManager::GetCurrencyConfig() {
    EnsureInitialized();
    return SystemUIState().configData.currency;
}

// Reads the state directly instead of through a getter, because the loading code calls it while it
// is still at work.
std::string SystemUIConfigManager::CurrencySummary() {
    const SystemUICurrencyConfig& currency = SystemUIState().configData.currency;
    return "icon=" + currency.iconPath + ", add=" + currency.addSoundPath + ", subtract=" + currency.subtractSoundPath +
           ", update=" + currency.updateNumberSoundPath;
}

void SystemUIConfigManager::EnsureInitialized() {
    SystemUIConfigState& state = SystemUIState();
    if (state.isInitialized) {
        TryRefreshConfigFromConfigManager();
        return;
    }
    // Set before the attempt, so a failed first load is not run again in full. The defaults stay
    // in force, and later calls take the refresh route, which can still pick up a text from the
    // manager.
    state.isInitialized = true;
    state.configData = SystemUIConfigData();
    try {
        std::string text;
        std::string source = "ConfigManager";
        if (ConfigManager* manager = SingleInstance<ConfigManager>::Find()) {
            manager->InitializeConfig();
            text = ConfigManagerText(*manager);
            state.hasLoadedFromConfigManager = !text.empty();
        } else {
            Warn("ConfigManager.Instance 为空，将尝试 Resources 回退读取");
        }
        if (text.empty()) {
            source = "Resources";
            text = LoadBuiltInText(ConfigResourcePath).value_or("");
            if (text.empty())
                Warn("Resources 回退未找到配置: " + std::string(ConfigResourcePath));
        }
        if (text.empty())
            return;
        ApplyJsonConfig(text, source);
        Info("已加载配置，来源: " + source + "，货币: " + CurrencySummary());
    } catch (const std::exception& failure) {
        Warn(std::string("加载配置失败，使用默认值: ") + failure.what());
    }
}

void SystemUIConfigManager::TryRefreshConfigFromConfigManager() {
    SystemUIConfigState& state = SystemUIState();
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    if (!manager)
        return;
    const std::string text = ConfigManagerText(*manager);
    // The flag matters after a built-in load: the manager's first text is then applied even if it
    // equals the built-in one. Once the manager has delivered, an unchanged text ends here without
    // being parsed.
    if (text.empty() || (state.hasLoadedFromConfigManager && text == state.lastLoadedJsonText))
        return;
    try {
        ApplyJsonConfig(text, "ConfigManager刷新");
        // Lets the next warm-up load the assets of the new configuration; those already cached are
        // not loaded again.
        state.warmupRequested = false;
        state.hasLoadedFromConfigManager = true;
        Info("检测到ConfigManager配置更新，已刷新SystemUI配置并重置预热标记，货币: " + CurrencySummary());
    } catch (const std::exception& failure) {
        Warn(std::string("刷新ConfigManager配置失败: ") + failure.what());
    }
}

void SystemUIConfigManager::ApplyJsonConfig(const std::string& text, std::string_view source) {
    const JsonResult<Json> parsed = ParseJson(text);
    // Thrown before the state is touched, so the callers' handlers log the failure and the
    // previous settings remain.
    if (!parsed.Ok())
        throw std::runtime_error(parsed.error);
    if (!parsed.value.is_object()) {
        Warn("Json 反序列化结果为空，继续使用默认配置");
        return;
    }
    // Starts from a fresh record, so no value of the previous configuration carries over into the
    // new one.
    SystemUIConfigData data;
    (void)ReadRecord(parsed.value, data, JsonReading::Lenient);
    SystemUIConfigState& state = SystemUIState();
    state.configData = std::move(data);
    state.lastLoadedJsonText = text;
    state.currentConfigSource = std::string(source);
}

}  // namespace Reelplot
