/*
 * Polls the service for the current node's comments and raises an event for the new ones. Start
 * follows the display, which supplies the node, and then starts the loop in PollDanmakus. Each
 * round, FetchDanmakus builds the URL and runs FetchAttempt until one attempt yields an answer;
 * TakeFetched reads it, HandleReceived drops keys already seen, and ProcessDanmaku applies the
 * filter and raises the event. GetDanmakus is a separate path that hands a node's list straight to
 * a callback and leaves the polling state alone.
 */
#include "online/danmaku_network_manager.h"

#include "engine/base/stack_trace.h"
#include "engine/json/json_numbers.h"
#include "engine/net/url.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_manager.h"
#include "online/danmaku_wire.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Reelplot {
namespace {

/// What went wrong in a fetch or a send: a message, and where it was found.
struct AttemptError {
    std::string message;
    std::string stackTrace;
};

/// The node id goes into the query as one value: "&", "#" or a blank in it would change or break the request.
std::string EncodedNodeId(const std::string& videoNodeId) {
    return Engine::EscapeDataString(videoNodeId);
}

}  // namespace

/// One fetch's attempts: the answer of the one that got through, else what went wrong last.
struct DanmakuFetch {
    std::optional<std::string> answer;
    std::optional<AttemptError> lastError;
};

DanmakuNetworkManager* DanmakuNetworkManager::Instance() {
    return SingleInstance<DanmakuNetworkManager>::Registered();
}

void DanmakuNetworkManager::Awake() {
    if (!SingleInstance<DanmakuNetworkManager>::Register(*this)) {
        // Start and OnDestroy test this flag, so a second instance neither polls nor follows the
        // display before its object is gone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void DanmakuNetworkManager::Start() {
    if (duplicate)
        return;
    FollowDisplay();
    // Runs as a routine of its own; polling does not wait for its outcome.
    StartRoutine(TestNetworkConnection());
    StartPolling();
}

// The listener added in FollowDisplay captures `this`, so it has to be taken off the display
// before this component goes.
void DanmakuNetworkManager::OnDestroy() {
    if (duplicate)
        return;
    UnfollowDisplay();
    isPolling = false;
}

void DanmakuNetworkManager::FollowDisplay() {
    // The display is made here when the scene has none, so that the polled node always follows the one shown.
    DanmakuManager* display = DanmakuManager::Instance();
    if (!display)
        return;
    displayListener = display->OnVideoNodeChanged.Add(
        this, [this](const std::string& videoNodeId) { HandleVideoNodeChanged(videoNodeId); });
    followedDisplay = display;
}

void DanmakuNetworkManager::UnfollowDisplay() {
    // The display may be gone already; then there is no listener left to remove.
    if (DanmakuManager* display = followedDisplay.Get())
        display->OnVideoNodeChanged.Remove(displayListener);
    followedDisplay = nullptr;
}

void DanmakuNetworkManager::StartPolling() {
    if (isPolling)
        return;
    // Set before the routine starts because PollDanmakus tests it first. If the routine cannot
    // start, the flag is taken back, so that a later call may try again.
    isPolling = true;
    if (!StartRoutine(PollDanmakus()))
        isPolling = false;
}

void DanmakuNetworkManager::StopPolling() {
    isPolling = false;
}

void DanmakuNetworkManager::HandleVideoNodeChanged(const std::string& newVideoNodeId) {
    if (newVideoNodeId == currentVideoNodeId)
        return;
    // Stored before the event is raised, so that a listener asking for the current node gets the
    // new one.
    currentVideoNodeId = newVideoNodeId;
    OnVideoNodeChanged.Raise(currentVideoNodeId);
}

void DanmakuNetworkManager::SetUserInfo(const std::string& newUserId, const std::string& newUserName) {
    userId = newUserId;
    userName = newUserName;
}

// With the node "a&b" and time 0, the URL ends in "video_node_id=a%26b" and has no timestamp.
// Polling asks that way until a first fetch has got through, since `lastPollTime` starts at 0.
std::string DanmakuNetworkManager::FetchUrl(const std::string& videoNodeId, float pollTime) const {
    std::string url = serverUrl + "/api/danmaku/get?video_node_id=" + EncodedNodeId(videoNodeId);
    if (pollTime > 0)
        url += "&timestamp=" + Engine::ShortestDoubleText(Engine::ShortestFloatAsDouble(pollTime));
    return url;
}

void DanmakuNetworkManager::RaiseError(const std::string& message) {
    OnError.Raise(message);
}

Routine DanmakuNetworkManager::PollDanmakus() {
    while (isPolling) {
        // An exception that reaches this point costs one round; without the catch it would end the
        // loop.
        try {
            co_await FetchDanmakus();
        } catch (const std::exception& error) {
            LogManager::LogError(std::string("轮询弹幕时出错: ") + error.what(), LogTag::Network);
        }
        // Reached after success and failure alike, so a failing server is not asked again without
        // a pause. The wait starts after the fetch, which keeps rounds from overlapping.
        co_await WaitSeconds(pollInterval);
    }
}

Routine DanmakuNetworkManager::FetchDanmakus() {
    if (currentVideoNodeId.empty()) {
        LogManager::LogWarning("视频节点ID为空，设置默认值", LogTag::Network);
        // Written to the field, so later rounds use it too; no change event is raised for it.
        currentVideoNodeId = "default";
    }
    // Built once per round: a node change during the retries takes effect in the next round.
    const std::string url = FetchUrl(currentVideoNodeId, lastPollTime);

    // FetchAttempt returns no value, so it reports through this object, which both routines keep
    // alive while either is suspended.
    auto fetch = std::make_shared<DanmakuFetch>();
    int attempt = 0;
    while (attempt < MaxAttempts) {
        // No wait before the first attempt, 1 second before the second and 2 before the third, in
        // real time and not game time.
        if (attempt > 0)
            co_await WaitRealSeconds(static_cast<float>(attempt));
        ++attempt;
        co_await FetchAttempt(url, attempt, fetch);
        if (!fetch->answer)
            continue;
        TakeFetched(*fetch->answer, attempt);
        co_return;
    }

    // Reached once the attempts are used up. Listeners of OnError hear of the round once, with the
    // last failure, and not once per attempt.
    if (fetch->lastError) {
        const AttemptError& lastError = *fetch->lastError;
        LogManager::LogError(
            fmt::format("获取弹幕时出错(尝试 {} 次后): {}\n{}", attempt, lastError.message, lastError.stackTrace),
            LogTag::Network);
        RaiseError("获取弹幕失败: " + lastError.message);
    }
}

// The URL is taken by value because the routine is suspended while it waits; a reference could
// outlive the caller's string.
Routine DanmakuNetworkManager::FetchAttempt(std::string url, int attempt, std::shared_ptr<DanmakuFetch> fetch) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(url);
    request.timeoutSeconds = requestTimeoutSeconds;
    Engine::HttpCall clientCall(request);
    co_await UntilDone(clientCall);
    if (clientCall.Response().IsSuccess()) {
        fetch->answer = clientCall.Response().body;
        co_return;
    }

    // The client's failure is kept without a message; the engine's request tries the same GET, under the same
    // time-out, so that a stalled connection costs an attempt and not the whole poll.
    fetch->lastError = AttemptError{};
    Engine::HttpCall fallback(request);
    co_await UntilDone(fallback);
    const Engine::HttpResponse& response = fallback.Response();
    // A 502 is recorded without a warning in the log. Either way `answer` stays empty, and that is
    // what makes FetchDanmakus try again.
    if (response.responseCode == 502) {
        fetch->lastError = AttemptError{
            fmt::format("EngineWebRequest错误: {}, 状态码: {} - 将重试", response.error, response.responseCode),
            Engine::CurrentStackTrace()};
        co_return;
    }
    if (!response.IsSuccess()) {
        fetch->lastError =
            AttemptError{fmt::format("EngineWebRequest错误: {}, 状态码: {}", response.error, response.responseCode),
                         Engine::CurrentStackTrace()};
        LogManager::LogWarning(
            fmt::format("获取弹幕尝试 {}/{} 失败: {}", attempt, MaxAttempts, fetch->lastError->message),
            LogTag::Network);
        co_return;
    }
    fetch->answer = response.body;
}

void DanmakuNetworkManager::TakeFetched(const std::string& answer, int attempt) {
    // Moves on as soon as an answer has arrived, even if its list is empty or cannot be read. The
    // next poll sends this time as its timestamp.
    lastPollTime = Engine::Time().time;
    Engine::JsonResult<std::vector<DanmakuData>> received = ReadDanmakuList(answer);
    if (!received.Ok() || received.value.empty())
        return;
    // An exception from a listener ends the handling of this batch, but is caught here so that the
    // fetch still counts as done.
    try {
        HandleReceived(std::move(received.value));
    } catch (const std::exception& error) {
        LogManager::LogWarning(fmt::format("获取弹幕尝试 {}/{} 失败: {}", attempt, MaxAttempts, error.what()),
                               LogTag::Network);
    }
}

void DanmakuNetworkManager::HandleReceived(std::vector<DanmakuData> received) {
    for (DanmakuData& danmaku : received) {
        // Taken before the comment is moved from below. It enters the set before the comment is
        // processed, so a comment that the filter holds back is not judged again on the next poll.
        const std::string key = GenerateDanmakuKey(danmaku);
        if (!processedDanmakuKeys.Add(key))
            continue;
        processedDanmakuKeys.TrimAbove(MaxProcessedKeys);
        ProcessDanmaku(std::move(danmaku));
    }
}

void DanmakuNetworkManager::ProcessDanmaku(DanmakuData danmaku) {
    // The display shows the player's own comments under this name, at once; polling must not show them again.
    if (danmaku.userName == "本地用户")
        return;
    if (enableFiltering) {
        std::string reason;
        DanmakuFilterManager* filter = DanmakuFilterManager::Instance();
        // True means the comment is held back. Without a filter manager, comments pass unchecked.
        if (filter && filter->CheckDanmaku(danmaku, reason)) {
            if (!showFilteredMessages) {
                OnDanmakuFiltered.Raise(reason);
                return;
            }
            // Changes this function's own copy, which then goes out through OnDanmakuReceived like
            // any other; its reason is not raised in this case.
            danmaku.content = filteredMessage;
        }
    }
    OnDanmakuReceived.Raise(danmaku);
}

void DanmakuNetworkManager::GetDanmakus(const std::string& videoNodeId, DanmakuListCallback callback) {
    if (videoNodeId.empty()) {
        LogManager::LogWarning("【弹幕系统】GetDanmakus: 视频节点ID为空", LogTag::Network);
        // An empty `std::function` throws when called, hence the test here and in FetchOneShot.
        if (callback)
            callback(std::nullopt);
        return;
    }
    // Time 0 leaves the timestamp out, so the request does not depend on when polling last
    // succeeded.
    StartRoutine(FetchOneShot(FetchUrl(videoNodeId, 0), std::move(callback)));
}

Routine DanmakuNetworkManager::FetchOneShot(std::string url, DanmakuListCallback callback) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(std::move(url));
    request.timeoutSeconds = OneShotTimeoutSeconds;
    Engine::HttpCall call(request);
    co_await UntilDone(call);

    // Stays empty when the request fails, the body is empty or the answer cannot be read. A
    // readable list without entries is delivered as an empty list, so the callback can tell the
    // two apart.
    std::optional<std::vector<DanmakuData>> delivered;
    const Engine::HttpResponse& response = call.Response();
    if (!response.IsSuccess()) {
        LogManager::LogError("【弹幕系统】获取弹幕失败: " + response.error, LogTag::Network);
    } else if (!response.body.empty()) {
        Engine::JsonResult<std::vector<DanmakuData>> received = ReadDanmakuList(response.body);
        if (received.Ok())
            delivered = std::move(received.value);
        else
            LogManager::LogError("【弹幕系统】解析弹幕数据失败: " + received.error, LogTag::Network);
    }
    if (callback)
        callback(std::move(delivered));
}

}  // namespace Reelplot
