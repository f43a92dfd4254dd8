/*
 * Fetches chapter config text through ConfigManager and reacts when a config file is reported as
 * changed. LoadConfigJson returns whatever text can be had at once and uses RequestConfigFile to
 * ask for a newer copy; pendingConfigRequests is shared between them so that one key has one
 * request open at a time. HandleExternalConfigReload works from the other end: it matches the
 * reported file name against the two configured ones and reloads the chapter list or the
 * variables, with time stamps holding back repeats.
 */
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/config_reading.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "progress/chapter_manager.h"

namespace Reelplot {
namespace {

float Now() {
    return static_cast<float>(RealtimeSinceStartup());
}

}  // namespace

// The fallback path only names the key when configFile is empty; otherwise it plays no part in it.
std::string ChapterManager::ResolveConfigKey(const std::string& configFile, const std::string& fallbackPath) {
    return ExtractFileNameWithoutExtension(configFile.empty() ? fallbackPath : configFile);
}

std::string ChapterManager::ExtractFileNameWithoutExtension(std::string_view path) {
    return ConfigFileKey(path);
}

bool ChapterManager::ConfigNameEquals(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(ExtractFileNameWithoutExtension(a), ExtractFileNameWithoutExtension(b));
}

// Returns nullopt when there is no manager or no non-empty text could be found. A request sent
// from here does not change the result of this call, because its answer arrives later.
std::optional<std::string> ChapterManager::LoadConfigJson(const std::string& configFile,
                                                          const std::string& fallbackPath) {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager) {
        LogManager::LogError("[Chapter] LoadConfigJson -> ConfigManager.Instance 为 null，无法加载配置: " + configFile);
        return std::nullopt;
    }
    const std::string key = ResolveConfigKey(configFile, fallbackPath);
    std::string text;
    // Empty text counts as a miss, so callers never receive an empty string to parse.
    if (!key.empty() && manager->TryGetConfigFileText(key, text, fallbackPath, false) && !text.empty()) {
        // The copy on hand serves now; a fresh one from the server arrives through the file-loaded event.
        if (manager->IsInitialized() && !manager->IsConfigFileLoaded(key) && !pendingConfigRequests.contains(key))
            RequestConfigFile(key);
        return text;
    }
    if (manager->IsInitialized()) {
        LogManager::LogWarning("[Chapter] LoadConfigJson -> 未获取到配置文本: " + key);
        if (!pendingConfigRequests.contains(key)) {
            LogManager::LogWarning("[Chapter] 配置" + key + "尚未从服务器刷新，发起请求");
            RequestConfigFile(key);
        }
    } else {
        // Only a manager that was not yet initialized gets a second lookup, since initializing it
        // may have made the text available.
        manager->InitializeConfig();
        if (!key.empty() && manager->TryGetConfigFileText(key, text, fallbackPath, false) && !text.empty())
            return text;
    }
    LogManager::LogError("[Chapter] LoadConfigJson返回null，ConfigManager未能加载配置: " + configFile +
                         ", fallback: " + fallbackPath);
    return std::nullopt;
}

void ChapterManager::RequestConfigFile(const std::string& key) {
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    if (!manager || pendingConfigRequests.contains(key))
        return;
    // Inserted before the load starts, so that a callback that runs at once finds the key to
    // erase. Inserted afterwards, the key would stay in the set and block later requests for it.
    pendingConfigRequests.insert(key);
    manager->LoadConfigFile(key,
                            WhileAlive(this,
                                       [this, key](const std::string& text, bool fromServer) {
                                           pendingConfigRequests.erase(key);
                                           LogManager::Info(LogTag::General,
                                                            "[Chapter] 配置{}刷新完成，来源: {}，长度: {}", key,
                                                            fromServer ? "Server" : "缓存/本地", CharacterCount(text));
                                       }),
                            std::string());
}

void ChapterManager::HandleExternalConfigReload(const std::string& fileName) {
    // Events that arrive during a reload are dropped, not queued.
    if (isReloadingChapterList || isInitializingVariables) {
        LogManager::Log("[ChapterManager] 正在加载章节列表或初始化变量，忽略配置更新事件: " + fileName);
        return;
    }
    if (ConfigNameEquals(fileName, chapterListConfigFile)) {
        // Inside the debounce window an event is ignored only if chapters are already held. With
        // no chapters the load is tried again straight away, so an early failure does not have to
        // wait out the window.
        if (Now() - lastChapterListReloadTime < ConfigReloadDebounceSeconds) {
            if (HasChapters()) {
                LogManager::Info(LogTag::General,
                                 "[ChapterManager] 防抖：距上次 ChapterList 重载不足 {0}s，忽略重复事件: {1}",
                                 FormatFloat(ConfigReloadDebounceSeconds), fileName);
                return;
            }
            LoadChapterList();
            return;
        }
        LogManager::Log("[ChapterManager] 检测到ChapterList配置更新，重新加载章节列表");
        LoadChapterList();
        return;
    }
    if (ConfigNameEquals(fileName, variablesConfigFile)) {
        if (Now() - lastVariablesReloadTime < ConfigReloadDebounceSeconds) {
            LogManager::Log("[ChapterManager] 防抖：距上次 Variables 重载不足3s，忽略重复事件: " + fileName);
            return;
        }
        // Stamped here, whereas the chapter list's stamp is set inside LoadChapterList.
        lastVariablesReloadTime = Now();
        LogManager::Log("[ChapterManager] 检测到变量配置更新，重新初始化变量");
        InitializeAllChapterVariables();
    }
}

}  // namespace Reelplot
