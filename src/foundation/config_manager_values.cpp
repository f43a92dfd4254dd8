/*
 * Changes single values of the current configuration and mirrors the configuration into key-value
 * storage. SetConfigValue turns JSON-like text into a tree, sets it, optionally saves the whole
 * configuration through SaveToStorageManager, and then raises OnConfigLoaded. Each value is stored
 * under a prefixed key whose suffix depends on its type, and clearing has to build the same names.
 */
#include "engine/base/stack_trace.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"

namespace Reelplot {
namespace {

constexpr std::string_view storageKeyPrefix = "Config_";
constexpr std::string_view formerlyStoredKeys[] = {"gameVersion", "actionPointMaxValue", "dialogueSpeed",
                                                   "enableTutorial", "aiFaDian"};

/// A text holding a JSON object or array is kept as its tree; one that does not parse stays text.
ConfigValue ParsedIfJson(const std::string& key, ConfigValue value) {
    const std::string* text = value.As<std::string>();
    // There is no trimming, so a text with a space before its brace stays text.
    if (!text || !(text->starts_with('{') || text->starts_with('[')))
        return value;
    JsonResult<Json> parsed = ParseJson(*text);
    if (!parsed.Ok()) {
        LogManager::Error(LogTag::Network, "【在线配置】JSON解析出错，保存原始字符串: {}, 错误: {}\n{}", key,
                          parsed.error, CurrentStackTrace());
        return value;
    }
    if (parsed.value.is_null())
        return value;
    return ConfigValue(std::move(parsed.value));
}

// An integer 3 under "lives" goes to "Config_lives_int", while a double goes as text to plain
// "Config_lives". A null writes nothing and leaves an earlier stored value in place.
void StoreValue(const std::string& key, const ConfigValue& value) {
    const std::string storageKey = std::string(storageKeyPrefix) + key;
    if (value.IsNull()) {
        LogManager::Warning(LogTag::Network, "【在线配置】跳过保存空值: {}", key);
    } else if (const Json* tree = value.As<Json>()) {
        StorageManager::SetString(storageKey, WriteJson(*tree));
    } else if (value.As<ConfigList>()) {
        // The list is wrapped, so a list of 1 and 2 is stored as an object whose "items" member is
        // [1,2].
        Json wrapped = Json::object();
        wrapped["items"] = value.ToJsonValue();
        StorageManager::SetString(storageKey, WriteJson(wrapped));
    } else if (value.As<ConfigValueMap>()) {
        StorageManager::SetString(storageKey, WriteJson(value.ToJsonValue()));
    } else if (const bool* flag = value.As<bool>()) {
        StorageManager::SetInt(storageKey + "_bool", *flag ? 1 : 0);
    } else if (const std::int32_t* integer = value.As<std::int32_t>()) {
        StorageManager::SetInt(storageKey + "_int", *integer);
    } else if (const float* single = value.As<float>()) {
        StorageManager::SetFloat(storageKey + "_float", *single);
    } else {
        // Doubles and strings end up here. Null was handled above, so Text() has a value.
        StorageManager::SetString(storageKey, value.Text().value_or(""));
    }
}

}  // namespace

void ConfigManager::SetConfigValue(const std::string& key, ConfigValue value, bool saveToPlayerPrefs) {
    if (!currentConfig) {
        LogManager::LogWarning("【在线配置】当前配置为空，正在自动初始化配置...", LogTag::Network);
        currentConfig = std::make_shared<DynamicConfig>();
        isInitialized = true;
    }
    currentConfig->SetValue(key, ParsedIfJson(key, std::move(value)));
    if (saveToPlayerPrefs && autoSaveToPlayerPrefs)
        SaveToStorageManager();
    // This second owner keeps the configuration alive while handlers run, even if one of them
    // makes currentConfig point elsewhere.
    const std::shared_ptr<DynamicConfig> config = currentConfig;
    OnConfigLoaded.Raise(*config);
}

void ConfigManager::SaveToStorageManager() {
    if (!currentConfig) {
        LogManager::LogWarning("【在线配置】当前配置为空，无法保存到StorageManager", LogTag::Network);
        return;
    }
    for (const auto& [key, value] : currentConfig->GetAllValues()) {
        // Excluded keys are compared exactly, including letter case.
        if (std::find(excludeFromPlayerPrefs.begin(), excludeFromPlayerPrefs.end(), key) !=
            excludeFromPlayerPrefs.end())
            continue;
        StoreValue(key, value);
    }
    StorageManager::Save();
}

// Removes the listed names in each of the four key forms that StoreValue can write, 20 storage
// keys in all; other names are not touched.
void ConfigManager::ClearPlayerPrefsConfig() {
    for (std::string_view key : formerlyStoredKeys) {
        const std::string storageKey = std::string(storageKeyPrefix) + std::string(key);
        for (std::string_view suffix : {"", "_bool", "_int", "_float"})
            StorageManager::DeleteKey(storageKey + std::string(suffix));
    }
    StorageManager::Save();
}

}  // namespace Reelplot
