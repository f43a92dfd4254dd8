#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// Where the built-in copy of one named document is.
struct ConfigFileMapping {
    /// Compared without regard to letter case.
    std::string configFileName;
    /// A resource path without extension: "GameProduceFiles/Configs/GameFuncConfig".
    std::string localConfigPath;

    template <class Fields>
    void Describe(Fields& f) {
        f("configFileName", configFileName);
        f("localConfigPath", localConfigPath);
    }
};

struct ConfigFileMappingList {
    std::vector<ConfigFileMapping> configFileMappings;

    template <class Fields>
    void Describe(Fields& f) {
        f("configFileMappings", configFileMappings);
    }
};

/// The configuration manager's own settings, the built-in document "Config/ConfigManagerSettings". A key that the
/// document lacks takes the default here.
struct ConfigManagerSettings {
    /// No configuration server unless the deployment names one.
    std::string serverUrl;
    std::string localConfigPath = "Config/local_config";
    float timeoutSeconds = 20;
    bool useServerConfigIfAvailable = true;
    bool forceUseLocalConfig = false;
    std::string projectName;
    bool autoSyncProjectName = true;
    std::string configFileName;
    bool useReviewVersion = false;
    bool autoSaveToPlayerPrefs = true;
    std::vector<std::string> excludeFromPlayerPrefs;
    ConfigFileMappingList configFileMappingsWrapper;
    bool preloadConfigFiles = true;

    template <class Fields>
    void Describe(Fields& f) {
        f("serverUrl", serverUrl);
        f("localConfigPath", localConfigPath);
        f("timeoutSeconds", timeoutSeconds);
        f("useServerConfigIfAvailable", useServerConfigIfAvailable);
        f("forceUseLocalConfig", forceUseLocalConfig);
        f("projectName", projectName);
        f("autoSyncProjectName", autoSyncProjectName);
        f("configFileName", configFileName);
        f("useReviewVersion", useReviewVersion);
        f("autoSaveToPlayerPrefs", autoSaveToPlayerPrefs);
        f("excludeFromPlayerPrefs", excludeFromPlayerPrefs);
        f("configFileMappingsWrapper", configFileMappingsWrapper);
        f("preloadConfigFiles", preloadConfigFiles);
    }
};

}  // namespace Reelplot
