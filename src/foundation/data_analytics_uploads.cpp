/*
 * Posts analytics events and key points to the statistics server as JSON. The static Record calls
 * look up the manager and do nothing when there is none; otherwise the manager applies its
 * settings, builds a record and starts one routine per upload. UploadRoutine sends a single
 * request, waits for the answer and logs the outcome, without trying again after a failure.
 * Uploads do not wait for each other, so code here must not count on their order of arrival.
 */
#include "engine/json/json_record.h"
#include "engine/net/http_call.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

constexpr int responseSummaryLength = 400;
/// How long a quit waits for the uploads it makes, "UserLogout" above all, to reach the server.
constexpr float quitDrainSeconds = 1;

std::string Summary(std::string_view text) {
    if (CharacterCount(text) <= responseSummaryLength)
        return std::string(text);
    // Counting is by characters, not bytes, so the cut cannot split a multi-byte character. A
    // 450-character answer becomes its first 400 characters and the ellipsis.
    return CutToCharacters(text, responseSummaryLength) + "…";
}

void LogUploadFailure(std::string_view failureText, std::string_view error, int code, std::string_view body) {
    LogManager::Warning(LogTag::General, "[DataAnalyticsManager] {}{}", failureText, error);
    LogManager::Warning(LogTag::General, "[DataAnalyticsManager] 响应码: {}", code);
    LogManager::Warning(LogTag::General, "[DataAnalyticsManager] 响应内容: {}", body);
}

}  // namespace

void DataAnalyticsManager::RecordEvent(const std::string& eventName, std::optional<std::string> value) {
    DataAnalyticsManager* manager = Instance();
    if (!manager)
        return;
    LogManager::Info(LogTag::Analytics, "[DataAnalyticsManager] RecordEvent 入队: event={}, value={}, serverUrl={}",
                     eventName, value.value_or(""), manager->serverUrl);
    manager->StartEventUpload(eventName, value);
}

void DataAnalyticsManager::RecordEvent(const std::string& eventName, int value) {
    RecordEvent(eventName, FormatInt(value));
}

void DataAnalyticsManager::RecordKeyPoint(const std::string& keyPointName) {
    DataAnalyticsManager* manager = Instance();
    if (!manager)
        return;
    // Asked first so that the message is not pieced together when its category is off. The upload
    // below goes out either way.
    if (LogManager::Passes(LogTag::Analytics))
        LogManager::Log("[DataAnalyticsManager] RecordKeyPoint 入队: keyPoint=" + keyPointName +
                            ", project=" + manager->ProjectName() + ", serverUrl=" + manager->serverUrl,
                        LogTag::Analytics);
    manager->StartKeyPointUpload(keyPointName);
}

void DataAnalyticsManager::StartEventUpload(const std::string& eventName, const std::optional<std::string>& value) {
    // Has to run before the record is built, which reads ProjectName() and UserId(), and before
    // the routine reads serverUrl.
    ApplySettingsBeforeFirstUpload();
    // An absent value is sent as an empty string, so the server cannot tell the two apart.
    const SerializableDictionary record{ProjectName(), UserId(), eventName, value.value_or("")};
    StartRoutine(UploadRoutine(
        {"/upload_event", WriteJson(ToJson(record)), "上传事件成功 HTTP {} 响应摘要: {}", "上传事件失败: "}));
}

void DataAnalyticsManager::StartKeyPointUpload(const std::string& keyPointName) {
    ApplySettingsBeforeFirstUpload();
    const SerializableKeyPointDictionary record{ProjectName(), UserId(), keyPointName};
    StartRoutine(UploadRoutine(
        {"/record_keypoint", WriteJson(ToJson(record)), "上传关键点成功 HTTP {} 响应摘要: {}", "上传关键指令失败: "}));
}

// Every address is the server's followed directly by the path: a trailing slash on the server doubles.
Routine DataAnalyticsManager::UploadRoutine(Upload upload) {
    const std::string address = serverUrl + upload.path;
    LogManager::Info(LogTag::Analytics, "[DataAnalyticsManager] POST {}  body={}", address, upload.body);
    // With a blank server the address would be the bare path, so the upload ends here, logged with
    // code 0 and no request made.
    if (IsEmptyOrWhiteSpace(serverUrl)) {
        LogUploadFailure(upload.failureText, "未配置统计服务器地址", 0, "");
        co_return;
    }
    HttpCall call(HttpRequest::Post(address, upload.body, "application/json"));
    // Comes after the call is created, because the wait has to cover this very request.
    if (Application::IsQuitting())
        WaitForNewHttpRequests(quitDrainSeconds);
    co_await UntilDone(call);
    const HttpResponse& response = call.Response();
    if (response.IsSuccess()) {
        // The success text is a format string picked by the caller, hence fmt::runtime; it takes
        // the code, then the summary. The finished text is passed on as an argument, so braces in
        // a JSON answer are not read as placeholders.
        LogManager::Info(
            LogTag::Analytics, "[DataAnalyticsManager] {}",
            fmt::format(fmt::runtime(upload.successText), response.responseCode, Summary(response.Text())));
        co_return;
    }
    LogUploadFailure(upload.failureText, response.error, response.responseCode, response.Text());
}

}  // namespace Reelplot
