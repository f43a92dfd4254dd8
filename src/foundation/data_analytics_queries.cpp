#include "engine/json/json_record.h"
#include "engine/net/http_call.h"
#include "engine/net/url.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

/// The answer of a statistics query, or null after a failure, which is logged.
Routine Fetch(std::string url, std::string_view failureText, std::shared_ptr<std::optional<std::string>> answer) {
    HttpCall call(HttpRequest::Get(std::move(url)));
    co_await UntilDone(call);
    const HttpResponse& response = call.Response();
    if (response.IsSuccess()) {
        *answer = std::string(response.Text());
        co_return;
    }
    LogManager::Warning(LogTag::General, "[DataAnalyticsManager] {}{}", failureText, response.error);
}

template <class Record>
std::optional<Record> ParsedOrNone(const std::string& text) {
    JsonResult<Json> document = ParseJson(text);
    if (!document.Ok() || !document.value.is_object())
        return std::nullopt;
    Record record;
    if (!ReadRecord(document.value, record, JsonReading::Lenient).empty())
        return std::nullopt;
    return record;
}

}  // namespace

std::string DataAnalyticsManager::QueryUrl(std::string_view path,
                                           std::initializer_list<std::pair<std::string_view, std::string>> query) {
    std::string url = serverUrl + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator;
        url += std::string(name) + "=" + EscapeDataString(value);
        separator = '&';
    }
    return url;
}

void DataAnalyticsManager::GetUserEvents(UserEventsCallback callback) {
    StartRoutine(UserEventsRoutine(std::move(callback)));
}

void DataAnalyticsManager::GetKeyPointStats(const std::string& keyPointName, KeyPointStatsCallback callback) {
    StartRoutine(KeyPointStatsRoutine(keyPointName, std::move(callback)));
}

void DataAnalyticsManager::GetProjectStats(ProjectStatsCallback callback) {
    StartRoutine(ProjectStatsRoutine(std::move(callback)));
}

void DataAnalyticsManager::GetProjectsList(ProjectsListCallback callback) {
    StartRoutine(ProjectsListRoutine(std::move(callback)));
}

Routine DataAnalyticsManager::UserEventsRoutine(UserEventsCallback callback) {
    auto answer = std::make_shared<std::optional<std::string>>();
    const std::string url = QueryUrl("/user_events", {{"project_name", ProjectName()}, {"user_id", UserId()}});
    const std::string_view failure = "获取用户事件失败: ";
    co_await Fetch(url, failure, answer);
    std::optional<std::vector<UserEventRecord>> events;
    if (*answer)
        if (std::optional<UserEventsWrapper> wrapper = ParsedOrNone<UserEventsWrapper>(**answer))
            events = std::move(wrapper->events);
    if (callback)
        callback(std::move(events));
}

Routine DataAnalyticsManager::KeyPointStatsRoutine(std::string keyPointName, KeyPointStatsCallback callback) {
    auto answer = std::make_shared<std::optional<std::string>>();
    const std::string url =
        QueryUrl("/keypoint_stats", {{"project_name", ProjectName()}, {"key_point_name", keyPointName}});
    const std::string_view failure = "获取关键指令统计失败: ";
    co_await Fetch(url, failure, answer);
    std::optional<KeyPointStats> stats;
    if (*answer)
        stats = ParsedOrNone<KeyPointStats>(**answer);
    if (callback)
        callback(std::move(stats));
}

Routine DataAnalyticsManager::ProjectStatsRoutine(ProjectStatsCallback callback) {
    auto answer = std::make_shared<std::optional<std::string>>();
    const std::string url = QueryUrl("/stats", {{"project_name", ProjectName()}});
    const std::string_view failure = "获取项目统计失败: ";
    co_await Fetch(url, failure, answer);
    std::optional<std::map<std::string, int>> counts;
    if (*answer) {
        counts.emplace();
        if (std::optional<ProjectStatsWrapper> wrapper = ParsedOrNone<ProjectStatsWrapper>(**answer))
            for (const ProjectStat& stat : wrapper->stats)
                (*counts)[stat.event_name] = stat.count;
    }
    if (callback)
        callback(std::move(counts));
}

Routine DataAnalyticsManager::ProjectsListRoutine(ProjectsListCallback callback) {
    auto answer = std::make_shared<std::optional<std::string>>();
    const std::string url = QueryUrl("/projects", {});
    const std::string_view failure = "获取项目列表失败: ";
    co_await Fetch(url, failure, answer);
    std::optional<std::vector<ProjectInfo>> projects;
    if (*answer)
        if (std::optional<ProjectsListWrapper> wrapper = ParsedOrNone<ProjectsListWrapper>(**answer))
            projects = std::move(wrapper->projects);
    if (callback)
        callback(std::move(projects));
}

}  // namespace Reelplot
