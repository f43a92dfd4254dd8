/*
 * Brings up the one configuration manager and decides where its main document comes from. Awake
 * registers it and applies the settings document; Start runs InitializeConfig, which loads a local
 * document first and, in server mode, starts the server fetch after it. Unless local mode is
 * forced, a local load prefers the stored server copy to the built-in document. Either way it ends
 * in ApplyConfig, which replaces currentConfig and raises OnConfigLoaded. The setters change what
 * these steps read; only a new server address and switching forced local mode on reload at once.
 */
#include "foundation/config_manager.h"

#include "engine/base/launch_options.h"
#include "engine/base/stack_trace.h"
#include "engine/json/json_record.h"
#include "engine/scene/scene.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/built_in_text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {
namespace {

std::string WithoutJsonExtension(std::string_view name) {
    if (EndsWithIgnoreCase(name, ".json"))
        name.remove_suffix(5);
    return std::string(name);
}

}  // namespace

ConfigManager* ConfigManager::Instance() {
    if (ConfigManager* registered = SingleInstance<ConfigManager>::Registered())
        return registered;
    if (ConfigManager* found = SingleInstance<ConfigManager>::Find()) {
        LogManager::Info(LogTag::General, "[Config] Instance指向场景中的ConfigManager:{}", found->Object().Name());
        return found;
    }
    LogManager::LogWarning("[Config] Instance访问时未找到ConfigManager实例", LogTag::General);
    return nullptr;
}

void ConfigManager::Awake() {
    const ConfigManager* registered = SingleInstance<ConfigManager>::Registered();
    // A second manager, for instance from loading the start scene again, removes its own object
    // and returns before it registers or reads any settings, so the first one keeps its place and
    // its state.
    if (registered && registered != this) {
        Destroy(&Object());
        WriteLog(LogKind::Warning, std::string(LOG_PREFIX) + "检测到重复实例，销毁:" + Object().Name());
        return;
    }
    SingleInstance<ConfigManager>::Register(*this);
    DontDestroyOnLoad(Object());
    EnsureSettingsApplied();
}

void ConfigManager::Start() {
    InitializeConfig();
}

void ConfigManager::OnDestroy() {
    SingleInstance<ConfigManager>::Unregister(*this);
}

// A component that initialises the manager before its creation step ran still gets the settings document's
// address, main document and modes: the settings are read once, by whichever comes first.
void ConfigManager::EnsureSettingsApplied() {
    if (settingsApplied)
        return;
    // Set before the reading, so a missing or broken settings document is not tried again on later
    // calls.
    settingsApplied = true;
    ReadSettingsDocument();
    // Has to follow the reading, which may replace the address and the project name; an address
    // set in the scene gets its scheme here too.
    serverUrl = EnsureUrlHasScheme(serverUrl);
    UpdateProjectName();
}

void ConfigManager::ReadSettingsDocument() {
    const std::optional<std::string> text = LoadBuiltInText(SETTINGS_CONFIG_PATH);
    if (!text)
        return;
    // Parsed into a record of its own and copied over only on success, so a broken document leaves
    // every scene setting as it was.
    JsonResult<ConfigManagerSettings> parsed = ParseRecord<ConfigManagerSettings>(*text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::Warning(LogTag::Network, "【在线配置】解析JSON配置文件失败: {}，继续使用场景中的设置",
                            parsed.error);
        return;
    }
    const ConfigManagerSettings& settings = parsed.value;
    // These three are taken over even when empty. The timeout, project name and mappings below
    // replace the scene's only when they hold something: a timeout of 0 leaves the 20 seconds of
    // the default.
    serverUrl = settings.serverUrl;
    localConfigPath = settings.localConfigPath;
    configFileName = settings.configFileName;
    if (settings.timeoutSeconds > 0)
        timeoutSeconds = settings.timeoutSeconds;
    if (!settings.projectName.empty())
        projectName = settings.projectName;
    excludeFromPlayerPrefs = settings.excludeFromPlayerPrefs;
    if (!settings.configFileMappingsWrapper.configFileMappings.empty())
        configFileMappings = settings.configFileMappingsWrapper.configFileMappings;
    useServerConfigIfAvailable = settings.useServerConfigIfAvailable;
    forceUseLocalConfig = settings.forceUseLocalConfig;
    autoSyncProjectName = settings.autoSyncProjectName;
    useReviewVersion = settings.useReviewVersion;
    autoSaveToPlayerPrefs = settings.autoSaveToPlayerPrefs;
    preloadConfigFiles = settings.preloadConfigFiles;
}

std::string ConfigManager::EnsureUrlHasScheme(std::string_view url) {
    if (IsEmptyOrWhiteSpace(url))
        return std::string(url);
    const std::string trimmed = Trim(url);
    if (StartsWithIgnoreCase(trimmed, "http://") || StartsWithIgnoreCase(trimmed, "https://"))
        return std::string(url);
    return "http://" + trimmed;
}

std::string ConfigManager::NormalizeConfigFileName(std::string_view name) {
    // Trimming comes first, so that blanks behind the extension do not hide it: "
    // GameFuncConfig.JSON " becomes "gamefuncconfig". One ".json" is cut, no more.
    return WithoutJsonExtension(ToLower(Trim(name)));
}

void ConfigManager::UpdateProjectName() {
    // A name that is already set wins over the product name, and with syncing off an empty name
    // stays empty.
    if (!projectName.empty() || !autoSyncProjectName) {
        actualProjectName = projectName;
        return;
    }
    const std::string& productName = Launch().productName;
    if (productName.empty()) {
        actualProjectName = projectName;
        LogManager::LogWarning("[Config] 应用的产品名称为空，无法同步项目名称", LogTag::Network);
        return;
    }
    // The product name is stored as the project name itself, so from now on it counts as set, and
    // later calls leave through the first branch.
    projectName = productName;
    actualProjectName = productName;
}

const std::string& ConfigManager::ProjectName() {
    // While the name is still empty each call tries again, which also lets callers ask for it
    // before the settings were applied.
    if (actualProjectName.empty())
        UpdateProjectName();
    return actualProjectName;
}

void ConfigManager::InitializeConfig() {
    // Must precede everything that reads the mode flags, as the settings document may change them.
    EnsureSettingsApplied();
    if (isInitialized) {
        LogManager::Log("【ConfigManager】InitializeConfig -> 已经初始化，跳过", LogTag::Network);
        return;
    }
    LogManager::Info(LogTag::Network,
                     "【ConfigManager】InitializeConfig -> 开始初始化, forceUseLocalConfig: {}, "
                     "useServerConfigIfAvailable: {}",
                     FormatBool(forceUseLocalConfig), FormatBool(useServerConfigIfAvailable));
    currentConfig = std::make_shared<DynamicConfig>();
    if (forceUseLocalConfig) {
        LogManager::Log("【ConfigManager】InitializeConfig -> 强制使用本地配置", LogTag::Network);
        LoadLocalConfig();
    } else if (useServerConfigIfAvailable) {
        LogManager::Log("【ConfigManager】InitializeConfig -> 先加载本地配置，再从服务器获取", LogTag::Network);
        // The local document is in place before the fetch starts, so GetConfig has values to hand
        // out while the server is being asked, and keeps them if no answer comes.
        LoadLocalConfig();
        StartRoutine(LoadConfigFromServer());
    } else {
        LogManager::Log("【ConfigManager】InitializeConfig -> 不使用服务器配置，加载本地配置", LogTag::Network);
        LoadLocalConfig();
    }
    MaybeStartPreloadMappedConfigFiles();
}

const DynamicConfig& ConfigManager::GetConfig() {
    if (!isInitialized)
        LogManager::LogWarning("【在线配置】配置尚未初始化完成，返回当前配置", LogTag::Network);
    // The empty configuration stands in before the first load, so callers always get a valid
    // reference.
    return currentConfig ? *currentConfig : emptyConfig;
}

// The main document is never written back into the built-in resources: on this build they are the installed
// content, and the stored server copy is what carries a document from one run to the next.
void ConfigManager::RefreshConfig() {
    // InitializeConfig would return at its guard with the flag still up. The settings document is
    // not read again, so values changed through the setters survive a refresh.
    isInitialized = false;
    InitializeConfig();
}

void ConfigManager::LoadLocalConfig() {
    // Only forced local mode skips the stored copy here. Merely switching the server off still
    // uses it, unlike the named documents, which leave stored copies alone in both cases.
    if (forceUseLocalConfig)
        LogManager::Log("【ConfigManager】LoadLocalConfig -> 强制使用本地配置，跳过持久化缓存", LogTag::Network);
    else if (TryLoadPersistedMainConfig())
        return;

    const std::string path = BuiltInMainConfigPath();
    auto config = std::make_shared<DynamicConfig>();
    if (const std::optional<std::string> text = LoadBuiltInText(path)) {
        if (std::string error = config->LoadFromJson(*text); !error.empty()) {
            LogManager::Error(LogTag::Network, "【在线配置】加载本地配置失败: {}\n{}", error, CurrentStackTrace());
            // Drops whatever the failed parse left behind. With a broken or missing document an
            // empty configuration is applied, and the manager still counts as initialised.
            config = std::make_shared<DynamicConfig>();
        }
    } else {
        LogManager::Error(LogTag::Network, "【在线配置】找不到本地配置文件: {}", localConfigPath);
    }
    ApplyConfig(config);
    isInitialized = true;
    LogManager::Info(LogTag::Network, "【ConfigManager】LoadLocalConfig -> 本地配置加载完成: {}", path);
}

bool ConfigManager::TryLoadPersistedMainConfig() {
    bool readFailed = false;
    const std::optional<std::string> text = ReadPersistedCopy(MainPersistedCopyName(), readFailed);
    if (!text) {
        // Having no stored copy is normal and stays silent; only a file that exists but cannot be
        // read is reported.
        if (readFailed)
            LogManager::LogWarning("【在线配置-engine】加载本地缓存配置失败: 无法读取文件", LogTag::Network);
        return false;
    }
    auto config = std::make_shared<DynamicConfig>();
    if (std::string error = config->LoadFromJson(*text); !error.empty()) {
        LogManager::Warning(LogTag::Network, "【在线配置-engine】加载本地缓存配置失败: {}", error);
        // False sends LoadLocalConfig on to the built-in document, with currentConfig untouched.
        return false;
    }
    ApplyConfig(config);
    isInitialized = true;
    LogManager::Log("【ConfigManager】LoadLocalConfig -> 已从持久化缓存加载配置", LogTag::Network);
    return true;
}

// Picks the path in three steps, each tried only while the path still equals localConfigPath: the
// mapping of configFileName, then "Config/" and that name, then the project's own folder. With the
// name "Main" and no mapping the result is "Config/Main", whether or not it exists. With no name
// and the project "Demo" it is "Config/Demo/local_config", but only if that resource can be
// loaded; otherwise localConfigPath remains.
std::string ConfigManager::BuiltInMainConfigPath() {
    std::string path = localConfigPath;
    if (!configFileName.empty())
        for (const ConfigFileMapping& mapping : configFileMappings)
            if (EqualsIgnoreCase(mapping.configFileName, configFileName) && !mapping.localConfigPath.empty()) {
                path = mapping.localConfigPath;
                break;
            }
    if (path == localConfigPath && !configFileName.empty())
        path = "Config/" + configFileName;
    if (path == localConfigPath && !ProjectName().empty()) {
        const std::string projectPath = "Config/" + ProjectName() + "/local_config";
        if (LoadBuiltInText(projectPath))
            path = projectPath;
    }
    return path;
}

void ConfigManager::ApplyConfig(std::shared_ptr<DynamicConfig> config) {
    // Replaced before the event, so that a handler calling GetConfig sees the new document. The
    // parameter holds its own share, which keeps the document alive for the remaining handlers if
    // one of them causes another to be applied.
    currentConfig = config;
    if (autoSaveToPlayerPrefs)
        SaveToStorageManager();
    OnConfigLoaded.Raise(*config);
}

void ConfigManager::SetServerUrl(const std::string& url) {
    std::string withScheme = EnsureUrlHasScheme(url);
    if (withScheme == serverUrl)
        return;
    serverUrl = std::move(withScheme);
    RefreshConfig();
}

void ConfigManager::SetProjectName(const std::string& name) {
    if (name == projectName)
        return;
    projectName = name;
    // An empty name with syncing on falls back to the product name. Nothing is reloaded; the new
    // name shows in the paths and file names built from here on.
    UpdateProjectName();
}

void ConfigManager::SetAutoSyncProjectName(bool autoSync) {
    if (autoSync == autoSyncProjectName)
        return;
    autoSyncProjectName = autoSync;
    // Switching on fills only an empty name, and switching off keeps a name that was synced
    // before, because projectName already holds it.
    UpdateProjectName();
}

void ConfigManager::SetConfigFileName(const std::string& fileName) {
    configFileName = WithoutJsonExtension(fileName);
}

void ConfigManager::SetForceUseLocalConfig(bool force) {
    if (force == forceUseLocalConfig)
        return;
    forceUseLocalConfig = force;
    // Switching on replaces the current document with the built-in one at once; switching off
    // leaves it in place until the next refresh.
    if (force) {
        isInitialized = false;
        InitializeConfig();
    }
}

void ConfigManager::AddConfigFileMapping(const std::string& name, const std::string& path) {
    const std::string fileName = WithoutJsonExtension(name);
    // Resource paths carry no extension, so one written into the path is cut as well.
    const std::string resourcePath = WithoutJsonExtension(path);
    for (ConfigFileMapping& mapping : configFileMappings)
        if (EqualsIgnoreCase(mapping.configFileName, fileName)) {
            // A known name, in any letter case, gets a new path instead of a second entry, since
            // lookups stop at the first match.
            mapping.localConfigPath = resourcePath;
            return;
        }
    configFileMappings.push_back({fileName, resourcePath});
}

void ConfigManager::RemoveConfigFileMapping(const std::string& name) {
    const std::string fileName = WithoutJsonExtension(name);
    // Removes every match, as mappings from the scene or the settings document may repeat a name.
    std::erase_if(configFileMappings, [&fileName](const ConfigFileMapping& mapping) {
        return EqualsIgnoreCase(mapping.configFileName, fileName);
    });
}

std::optional<std::string> ConfigManager::GetLocalConfigPathForFile(const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const std::string fileName = WithoutJsonExtension(name);
    for (const ConfigFileMapping& mapping : configFileMappings)
        if (EqualsIgnoreCase(mapping.configFileName, fileName))
            return mapping.localConfigPath;
    return std::nullopt;
}

std::string ConfigManager::GetLocalConfigPath(const std::string& name) const {
    // An entry with an empty path is passed over, so a later one with the same name can still
    // supply the path.
    for (const ConfigFileMapping& mapping : configFileMappings)
        if (EqualsIgnoreCase(mapping.configFileName, name) && !mapping.localConfigPath.empty())
            return mapping.localConfigPath;
    return "Config/" + name;
}

}  // namespace Reelplot
