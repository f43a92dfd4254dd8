#pragma once

#include "engine/net/http_request.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "foundation/config_manager_settings.h"
#include "foundation/dynamic_config.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// Receives a named document's text; empty when nothing was found.
using ConfigTextCallback = std::function<void(const std::string& text)>;
/// The same, and whether the text is a server answer that this load received.
using ConfigTextSourceCallback = std::function<void(const std::string& text, bool fromServer)>;

/// Every configuration document of the game is asked of this manager by name. The main document is kept flattened
/// (`GetConfig`, `OnConfigLoaded`); named documents ("GameFuncConfig", "Variables", a chapter's story...) are
/// handed out as JSON texts. A document comes from the configuration server, from the copy of an earlier server
/// answer in the persistent data folder, or from the built-in copy.
///
/// Placed in the start scene and kept across scene loads; nothing creates it on demand. Callbacks that reach into
/// an object should be wrapped with `WhileAlive`.
class ConfigManager : public Component {
public:
    static constexpr std::string_view LOG_PREFIX = "[Config] ";
    static constexpr std::string_view SETTINGS_CONFIG_PATH = "Config/ConfigManagerSettings";

    // Scene settings; the settings document overrides them as the manager comes up.
    std::string serverUrl;
    std::string localConfigPath = "Config/local_config";
    float timeoutSeconds = 20;
    bool useServerConfigIfAvailable = true;
    bool forceUseLocalConfig = false;
    std::string projectName;
    bool autoSyncProjectName = true;
    std::string configFileName;
    std::vector<ConfigFileMapping> configFileMappings;
    bool useReviewVersion = false;
    std::vector<std::string> excludeFromPlayerPrefs;
    bool autoSaveToPlayerPrefs = true;
    bool preloadConfigFiles = true;

    /// Every time a main document is applied, and after every `SetConfigValue`.
    Event<const DynamicConfig&> OnConfigLoaded;
    /// At the end of each preload pass, with the mapped documents that loaded, in mapping order.
    Event<const std::vector<std::string>&> OnConfigFilesPreloaded;
    /// Whenever a named document is marked loaded, with its name as the requester gave it.
    Event<const std::string&> OnConfigFileLoaded;

    /// The registered manager, else the one in the scene, which is then registered; null (with a warning) when
    /// there is none.
    static ConfigManager* Instance();

    bool IsInitialized() const { return isInitialized; }
    const std::string& ProjectName();

    /// Initialises once; later calls only log. Safe to call any number of times, also before the manager came up.
    void InitializeConfig();
    /// Good until the next main document is applied.
    const DynamicConfig& GetConfig();
    /// Starts everything again: a new empty configuration, the local load, the server fetch and the preload.
    void RefreshConfig();
    /// Sets one value of the main document until another is applied, copies the values into storage when asked,
    /// and raises `OnConfigLoaded`. A text that holds JSON is kept as its tree.
    void SetConfigValue(const std::string& key, ConfigValue value, bool saveToPlayerPrefs = true);
    /// Deletes the stored copies of the five values the game once kept.
    void ClearPlayerPrefsConfig();

    /// The document's text at once, without a request: from memory, the persisted copy, then the built-in copy.
    bool TryGetConfigFileText(const std::string& configFileName, std::string& jsonText,
                              const std::string& fallbackResourcePath = {}, bool logWarning = true);
    std::optional<std::string> GetConfigFileText(const std::string& configFileName,
                                                 const std::string& fallbackResourcePath = {}, bool logWarning = true);
    bool IsConfigFileLoaded(std::string_view configFileName) const;
    /// The queued load: a local copy is delivered within the call, without a request; otherwise the server is
    /// asked. Loads of one document share one request, and every handler is called exactly once.
    void LoadConfigFile(const std::string& configFileName, ConfigTextCallback callback = {});
    void LoadConfigFile(const std::string& configFileName, ConfigTextSourceCallback callback,
                        const std::string& fallbackResourcePath);
    /// The immediate lookup, which also starts a queued load of a document not yet loaded. Never waits.
    bool TryGetConfigFileTextWithServerLoad(const std::string& configFileName, std::string& jsonText, bool& fromServer,
                                            const std::string& fallbackResourcePath = {},
                                            int maxWaitMilliseconds = 2000, bool logWarning = true);
    void ClearConfigCache(const std::string& configFileName);

    void SetServerUrl(const std::string& url);
    void SetProjectName(const std::string& name);
    void SetAutoSyncProjectName(bool autoSync);
    void SetConfigFileName(const std::string& fileName);
    const std::string& GetConfigFileName() const { return configFileName; }
    void SetUseReviewVersion(bool useReview) { useReviewVersion = useReview; }
    bool GetUseReviewVersion() const { return useReviewVersion; }
    void SetForceUseLocalConfig(bool force);
    bool GetForceUseLocalConfig() const { return forceUseLocalConfig; }
    float GetRequestTimeout() const { return timeoutSeconds; }
    void AddConfigFileMapping(const std::string& configFileName, const std::string& localConfigPath);
    void RemoveConfigFileMapping(const std::string& configFileName);
    /// The mapped path (possibly empty), or null without a mapping.
    std::optional<std::string> GetLocalConfigPathForFile(const std::string& configFileName) const;
    /// The mapped path when not empty, else "Config/" and the name.
    std::string GetLocalConfigPath(const std::string& configFileName) const;
    const std::vector<ConfigFileMapping>& GetAllConfigFileMappings() const { return configFileMappings; }

    /// "http://" in front of an address without a scheme; a blank one stays as it is.
    static std::string EnsureUrlHasScheme(std::string_view url);
    /// Trimmed, lower case, without a final ".json": what the cache, the loaded flags and the queue are keyed by.
    static std::string NormalizeConfigFileName(std::string_view name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingConfigLoadRequest {
        std::string configFileName;
        std::string fallbackResourcePath;
        std::vector<ConfigTextCallback> plainCallbacks;
        std::vector<ConfigTextSourceCallback> sourceCallbacks;
    };
    struct LoadOutcome {
        std::string text;
        bool fromServer = false;
    };

    // Settings and the main document.
    void EnsureSettingsApplied();
    void ReadSettingsDocument();
    void UpdateProjectName();
    bool IsOnline() const { return useServerConfigIfAvailable && !forceUseLocalConfig; }
    void LoadLocalConfig();
    bool TryLoadPersistedMainConfig();
    std::string BuiltInMainConfigPath();
    void ApplyConfig(std::shared_ptr<DynamicConfig> config);

    // Named documents on this device.
    std::optional<std::string> LoadConfigFileFromLocal(const std::string& configFileName,
                                                       const std::string& fallbackResourcePath);
    std::string BuiltInPathOf(const std::string& configFileName, const std::string& fallbackResourcePath) const;
    void CacheConfigFileText(const std::string& configFileName, const std::string& text);
    std::optional<std::string> TryGetCachedConfigFile(const std::string& configFileName) const;
    void MarkConfigFileAsLoaded(const std::string& configFileName, bool loaded);

    // The persisted copies.
    std::string MainPersistedCopyName();
    std::optional<std::string> PersistedCopyName(const std::string& configFileName);
    std::optional<std::string> FindPersistedCopy(const std::string& fileName) const;
    std::optional<std::string> ReadPersistedCopy(const std::string& fileName, bool& readFailed) const;
    bool WritePersistedCopy(const std::string& fileName, const std::string& text, std::string& reason) const;
    void SaveServerConfigToLocal(const std::string& text);
    void SaveConfigFileToLocal(const std::string& configFileName, const std::string& text);

    // The configuration server.
    std::string RequestUrl(const std::optional<std::string>& documentName);
    HttpRequest ServerRequest(const std::optional<std::string>& documentName);
    Routine LoadConfigFromServer();
    bool ApplyServerConfig(std::string_view body);
    Routine LoadConfigFileRoutine(std::string name, std::string fallbackResourcePath,
                                  std::shared_ptr<LoadOutcome> outcome);
    void EnqueueConfigLoad(const std::string& configFileName, ConfigTextCallback callback,
                           ConfigTextSourceCallback callbackWithSource, const std::string& fallbackResourcePath);
    Routine ProcessQueuedConfigLoad(std::string normalizedName);
    void DeliverQueuedConfigLoad(const std::string& normalizedName, const std::string& text, bool fromServer);
    void MaybeStartPreloadMappedConfigFiles();
    Routine PreloadConfigFiles();
    Routine PreloadSingleConfigFile(std::string name, std::string fallbackResourcePath, std::shared_ptr<bool> loaded);

    // Values in storage.
    void SaveToStorageManager();

    std::shared_ptr<DynamicConfig> currentConfig;
    DynamicConfig emptyConfig;
    bool isInitialized = false;
    bool settingsApplied = false;
    std::string actualProjectName;
    std::map<std::string, bool> loadedConfigFiles;
    std::map<std::string, std::string> configFileCache;
    std::map<std::string, std::shared_ptr<PendingConfigLoadRequest>> pendingConfigLoadRequests;
};

}  // namespace Reelplot
