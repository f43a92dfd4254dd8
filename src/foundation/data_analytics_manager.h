#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/data_analytics_records.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// Reports what players do to the game's analytics server: events (a name and an optional value) and key points (a
/// bare name). Each record is one HTTP POST, sent at once; there is no queue and no retry, and a failure is only
/// logged. The server address and the project name come from "DataAnalyticsSettings" through the configuration
/// manager. Also answers the statistics queries of the developers' analytics panel.
class DataAnalyticsManager : public Component {
public:
    static constexpr std::string_view DataAnalyticsConfigFileName = "DataAnalyticsSettings";
    static constexpr std::string_view DataAnalyticsFallbackResourcePath =
        "GameProduceFiles/Configs/DataAnalyticsSettings";

    /// With scheme, host and port, no trailing slash. No server unless the deployment names one.
    std::string serverUrl;
    /// For display only.
    std::string currentUserId;
    std::string currentProjectName;

    using UserEventsCallback = std::function<void(std::optional<std::vector<UserEventRecord>> events)>;
    using KeyPointStatsCallback = std::function<void(std::optional<KeyPointStats> stats)>;
    using ProjectStatsCallback = std::function<void(std::optional<std::map<std::string, int>> counts)>;
    using ProjectsListCallback = std::function<void(std::optional<std::vector<ProjectInfo>> projects)>;

    /// The registered instance, else the one in the scene, else a new one on an object of its own. Null only while
    /// the game quits and none exists.
    static DataAnalyticsManager* Instance();

    static void RecordEvent(const std::string& eventName, std::optional<std::string> value = std::nullopt);
    static void RecordEvent(const std::string& eventName, int value);
    static void RecordKeyPoint(const std::string& keyPointName);

    const std::string& UserId();
    /// Resolved afresh on every read: a forced name, the settings' name, "BuildConfig", the configuration manager's
    /// name, then the product name.
    const std::string& ProjectName();
    void SetUserId(const std::string& userId);
    void SetProjectName(const std::string& projectName);

    void RefreshServerUrlFromConfigManager();
    void ApplyServerUrlFromJson(const std::string& json);

    void GetUserEvents(UserEventsCallback callback);
    void GetKeyPointStats(const std::string& keyPointName, KeyPointStatsCallback callback);
    void GetProjectStats(ProjectStatsCallback callback);
    void GetProjectsList(ProjectsListCallback callback);
    // The same queries as routines, for a caller that runs them itself.
    Routine UserEventsRoutine(UserEventsCallback callback);
    Routine KeyPointStatsRoutine(std::string keyPointName, KeyPointStatsCallback callback);
    Routine ProjectStatsRoutine(ProjectStatsCallback callback);
    Routine ProjectsListRoutine(ProjectsListCallback callback);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Upload {
        std::string path;
        std::string body;
        std::string_view successText;
        std::string_view failureText;
    };

    static std::string NormalizeServerUrl(std::string_view url);
    void ApplySettingsBeforeFirstUpload();
    std::optional<std::string> ProductNameFromBuildConfig();
    std::string QueryUrl(std::string_view path, std::initializer_list<std::pair<std::string_view, std::string>> query);
    void StartEventUpload(const std::string& eventName, const std::optional<std::string>& value);
    void StartKeyPointUpload(const std::string& keyPointName);
    Routine UploadRoutine(Upload upload);

    std::string _userId;
    std::optional<std::string> _analyticsProjectNameFromSettings;
    std::optional<std::string> _projectName;
    std::optional<std::string> _forcedProjectName;
    bool settingsApplied = false;
};

/// Records the start and the end of a play session: "UserLogin" and the key point "启动游戏" once a run, "UserLogout"
/// as the game quits.
class UserSessionTracker : public Component {
public:
    void RecordLogin();
    void RecordGameStart();
    void RecordLogout();
    void RecordCustomSessionEvent(const std::string& eventName);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    bool duplicate = false;
};

}  // namespace Reelplot
