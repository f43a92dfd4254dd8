#include "foundation/data_analytics_manager.h"

#include "engine/base/launch_options.h"
#include "engine/json/json_record.h"
#include "engine/platform/device.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {
namespace {

constexpr std::string_view buildConfigName = "BuildConfig";
constexpr std::string_view buildConfigPath = "GameProduceFiles/Configs/BuildConfig";

std::optional<std::string> TrimmedOrNone(std::string_view text) {
    if (IsEmptyOrWhiteSpace(text))
        return std::nullopt;
    return Trim(text);
}

}  // namespace

DataAnalyticsManager* DataAnalyticsManager::Instance() {
    return SingleInstance<DataAnalyticsManager>::FindOrCreate("DataAnalyticsManager");
}

// A blank address stays blank: without a server nothing is sent.
std::string DataAnalyticsManager::NormalizeServerUrl(std::string_view url) {
    if (IsEmptyOrWhiteSpace(url) || url.starts_with("http://") || url.starts_with("https://"))
        return std::string(url);
    return "http://" + std::string(url);
}

void DataAnalyticsManager::Awake() {
    const DataAnalyticsManager* registered = SingleInstance<DataAnalyticsManager>::Registered();
    if (registered && registered != this) {
        Destroy(&Object());
        return;
    }
    SingleInstance<DataAnalyticsManager>::Register(*this);
    DontDestroyOnLoad(Object());
    serverUrl = NormalizeServerUrl(serverUrl);
}

void DataAnalyticsManager::Start() {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager)
        return;
    manager->OnConfigLoaded.Add(this, [this](const DynamicConfig&) { RefreshServerUrlFromConfigManager(); });
    manager->OnConfigFilesPreloaded.Add(
        this, [this](const std::vector<std::string>&) { RefreshServerUrlFromConfigManager(); });
    if (manager->IsInitialized()) {
        RefreshServerUrlFromConfigManager();
        manager->LoadConfigFile(std::string(buildConfigName), ConfigTextSourceCallback(), std::string(buildConfigPath));
    }
}

void DataAnalyticsManager::OnDestroy() {
    if (SingleInstance<DataAnalyticsManager>::Registered() != this)
        return;
    SingleInstance<DataAnalyticsManager>::Unregister(*this);
    if (ConfigManager* manager = SingleInstance<ConfigManager>::Registered()) {
        manager->OnConfigLoaded.RemoveAllOf(this);
        manager->OnConfigFilesPreloaded.RemoveAllOf(this);
    }
}

void DataAnalyticsManager::RefreshServerUrlFromConfigManager() {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager || !manager->IsInitialized())
        return;
    std::string text;
    if (manager->TryGetConfigFileText(std::string(DataAnalyticsConfigFileName), text,
                                      std::string(DataAnalyticsFallbackResourcePath), false) &&
        !text.empty()) {
        ApplyServerUrlFromJson(text);
        return;
    }
    manager->LoadConfigFile(std::string(DataAnalyticsConfigFileName),
                            WhileAlive(this,
                                       [this](const std::string& loaded, bool) {
                                           if (!loaded.empty())
                                               ApplyServerUrlFromJson(loaded);
                                       }),
                            std::string(DataAnalyticsFallbackResourcePath));
}

// The settings are read as soon as the configuration manager can answer, so that the first records of a run go to
// the configured server rather than the scene's address.
void DataAnalyticsManager::ApplySettingsBeforeFirstUpload() {
    if (settingsApplied)
        return;
    settingsApplied = true;
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    std::string text;
    if (manager &&
        manager->TryGetConfigFileText(std::string(DataAnalyticsConfigFileName), text,
                                      std::string(DataAnalyticsFallbackResourcePath), false) &&
        !text.empty())
        ApplyServerUrlFromJson(text);
}

void DataAnalyticsManager::ApplyServerUrlFromJson(const std::string& json) {
    JsonResult<Json> document = ParseJson(json);
    if (!document.Ok()) {
        LogManager::Warning(LogTag::Analytics,
                            "[DataAnalyticsManager] 解析 DataAnalyticsSettings.json 失败: {}，保留当前 serverUrl",
                            document.error);
        return;
    }
    if (!document.value.is_object())
        return;
    DataAnalyticsSettingsDto settings;
    if (std::string error = ReadRecord(document.value, settings, JsonReading::Lenient); !error.empty()) {
        LogManager::Warning(LogTag::Analytics,
                            "[DataAnalyticsManager] 解析 DataAnalyticsSettings.json 失败: {}，保留当前 serverUrl",
                            error);
        return;
    }
    settingsApplied = true;
    _analyticsProjectNameFromSettings = TrimmedOrNone(settings.analyticsProjectName);
    if (IsEmptyOrWhiteSpace(settings.serverUrl)) {
        if (_analyticsProjectNameFromSettings)
            LogManager::Info(
                LogTag::Analytics,
                "[DataAnalyticsManager] 已加载统计项目名 analyticsProjectName={}（serverUrl 为空，保留当前地址）",
                *_analyticsProjectNameFromSettings);
        return;
    }
    serverUrl = NormalizeServerUrl(Trim(settings.serverUrl));
    LogManager::Info(LogTag::Analytics,
                     "[DataAnalyticsManager] 已通过 ConfigManager 加载 DataAnalyticsSettings.json，serverUrl={}，统计 "
                     "project_name 优先 analyticsProjectName，当前有效为「{}」（analyticsProjectName={}）",
                     serverUrl, ProjectName(),
                     _analyticsProjectNameFromSettings.value_or("（未配置，走 BuildConfig/ConfigManager 等）"));
}

const std::string& DataAnalyticsManager::UserId() {
    if (_userId.empty())
        _userId = Device::DeviceId();
    currentUserId = _userId;
    return currentUserId;
}

void DataAnalyticsManager::SetUserId(const std::string& userId) {
    _userId = userId;
    currentUserId = userId;
}

void DataAnalyticsManager::SetProjectName(const std::string& projectName) {
    _forcedProjectName = TrimmedOrNone(projectName);
    _projectName = _forcedProjectName;
    currentProjectName = _forcedProjectName.value_or("");
}

std::optional<std::string> DataAnalyticsManager::ProductNameFromBuildConfig() {
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    std::string text;
    if (!manager || !manager->IsInitialized() ||
        !manager->TryGetConfigFileText(std::string(buildConfigName), text, std::string(buildConfigPath), false) ||
        IsEmptyOrWhiteSpace(text))
        return std::nullopt;
    JsonResult<BuildConfigProductNameStub> parsed = ParseRecord<BuildConfigProductNameStub>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::Warning(LogTag::Analytics, "[DataAnalyticsManager] 读取 BuildConfig.productName 失败: {}",
                            parsed.error);
        return std::nullopt;
    }
    return TrimmedOrNone(parsed.value.productName);
}

const std::string& DataAnalyticsManager::ProjectName() {
    if (_forcedProjectName) {
        currentProjectName = *_forcedProjectName;
    } else if (_analyticsProjectNameFromSettings) {
        currentProjectName = *_analyticsProjectNameFromSettings;
    } else if (std::optional<std::string> productName = ProductNameFromBuildConfig()) {
        currentProjectName = std::move(*productName);
    } else if (ConfigManager* manager = SingleInstance<ConfigManager>::Find();
               manager && manager->IsInitialized() && !IsEmptyOrWhiteSpace(manager->ProjectName())) {
        currentProjectName = manager->ProjectName();
    } else {
        if (!_projectName || _projectName->empty())
            _projectName = Launch().productName.empty() ? std::string("EngineProject") : Launch().productName;
        currentProjectName = *_projectName;
    }
    return currentProjectName;
}

}  // namespace Reelplot
