/*
 * Sends the player's comments to the service, within rate limits and with retries. SendDanmaku
 * checks the limits, fills in a missing author, marks the comment as handled and returns a task at
 * once; SendWithRetries then runs SendAttempt until one succeeds and finishes the task. RecordSend
 * and RateLimitRefusal share the send times, which are noted only for a comment that got through
 * or was kept on the device.
 */
#include "engine/base/stack_trace.h"
#include "engine/net/http_status.h"
#include "engine/scene/time.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"
#include "online/danmaku_network_manager.h"
#include "online/danmaku_wire.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <memory>

namespace Reelplot {
namespace {

// The first gap applies between two sends of this client, the second between two sends under the
// same user id.
constexpr std::chrono::milliseconds anySendGap{500};
constexpr std::chrono::milliseconds sameUserSendGap{2000};

Engine::HttpRequest SendRequest(const std::string& url, const std::string& body, float timeoutSeconds) {
    Engine::HttpRequest request = Engine::HttpRequest::Post(url, body, "application/json");
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

std::string WithBody(std::string text, const std::string& body) {
    if (!body.empty())
        text += ", ResponseBody: " + body;
    return text;
}

}  // namespace

/// One send's attempts: whether one got through, and what went wrong last.
struct DanmakuSend {
    bool sent = false;
    std::string lastError;
};

// Refuses empty input with an error event and a finished task; otherwise it builds a white
// scrolling comment of speed 1 and leaves the limits to the other overload.
DanmakuSendTask DanmakuNetworkManager::SendDanmaku(const std::string& content, const std::string& videoNodeId) {
    if (content.empty() || videoNodeId.empty()) {
        RaiseError("弹幕内容或视频节点ID不能为空");
        return DanmakuSendTask::Finished(false);
    }
    DanmakuData danmaku;
    danmaku.content = content;
    danmaku.videoNodeId = videoNodeId;
    danmaku.userId = userId;
    danmaku.userName = userName;
    danmaku.timestamp = Engine::Time().time;
    danmaku.type = "Scroll";
    danmaku.color = "White";
    danmaku.speed = 1;
    return SendDanmaku(std::move(danmaku));
}

DanmakuSendTask DanmakuNetworkManager::SendDanmaku(DanmakuData danmaku) {
    // Tested before anything changes, so a refused comment leaves no key in the set and can be
    // sent again later.
    if (const std::string refusal = RateLimitRefusal(); !refusal.empty()) {
        RaiseError(refusal);
        return DanmakuSendTask::Finished(false);
    }
    if (danmaku.userId.empty())
        danmaku.userId = userId;
    if (danmaku.userName.empty())
        danmaku.userName = userName;
    // The service sends the comment back with the others of its node; it was shown already.
    processedDanmakuKeys.Add(GenerateDanmakuKey(danmaku));

    if (serverUrl.empty()) {
        LogManager::LogWarning("服务器URL为空，弹幕只在本地显示", LogTag::Network);
        // A comment kept on the device counts as sent, so the limits hold without a server too.
        RecordSend();
        return DanmakuSendTask::Finished(true);
    }
    DanmakuSendTask task = DanmakuSendTask::Pending();
    // When the routine cannot start, nothing else would finish the task, and whoever waits for it
    // would wait on.
    if (!StartRoutine(SendWithRetries(std::move(danmaku), task)))
        task.Finish(false);
    return task;
}

// At 300 ms after the last send the first test refuses; at 1200 ms the first passes and the second
// refuses, if the user id is the same; at exactly 2000 ms both pass. The id is this client's
// `userId`, not the one in the comment.
std::string DanmakuNetworkManager::RateLimitRefusal() const {
    const Engine::WallTime now = Engine::Now();
    if (lastSendTime && now - *lastSendTime < anySendGap)
        return "发送弹幕太频繁，请稍后再试";
    if (const auto own = userLastSendTimes.find(userId);
        own != userLastSendTimes.end() && now - own->second < sameUserSendGap)
        return "同一用户发送弹幕太频繁，请稍后再试";
    return {};
}

void DanmakuNetworkManager::RecordSend() {
    const Engine::WallTime now = Engine::Now();
    userLastSendTimes[userId] = now;
    lastSendTime = now;
}

Routine DanmakuNetworkManager::SendWithRetries(DanmakuData danmaku, DanmakuSendTask task) {
    // The task must hear an answer whatever ends this routine.
    struct Answer {
        DanmakuSendTask task;
        // Runs when the routine's frame goes, also if it is dropped during a wait. After a success
        // it still runs, following `Finish(true)`, so the task must keep its first answer.
        ~Answer() { task.Finish(false); }
    } answer{task};

    try {
        const std::string url = serverUrl + "/api/danmaku/send";
        const std::string body = DanmakuToWireText(danmaku);
        auto send = std::make_shared<DanmakuSend>();
        int attempt = 0;
        while (attempt < MaxAttempts) {
            // Waits 0.5 seconds before the second attempt and 1 second before the third.
            if (attempt > 0)
                co_await WaitRealSeconds(0.5f * static_cast<float>(attempt));
            ++attempt;
            co_await SendAttempt(url, body, send);
            if (send->sent) {
                // Noted on success only, so a send that failed does not hold up the player's next
                // try.
                RecordSend();
                task.Finish(true);
                co_return;
            }
        }
        // The text is empty when each attempt ended in a 502 from the client, which records no
        // error; the general message stands in then.
        RaiseError(send->lastError.empty() ? std::string("无法发送弹幕，请检查网络连接")
                                           : fmt::format("发送弹幕失败(尝试{}次后): {}", attempt, send->lastError));
    } catch (const std::exception& error) {
        const std::string message =
            std::string("Exception sending danmaku: ") + error.what() + "\nStackTrace: " + Engine::CurrentStackTrace();
        LogManager::LogError(message, LogTag::Network);
        RaiseError(message);
    }
}

/// Posts through the client, then, unless it answered 502, once more through the engine's request.
Routine DanmakuNetworkManager::SendAttempt(std::string url, std::string body, std::shared_ptr<DanmakuSend> send) {
    Engine::HttpCall clientCall(SendRequest(url, body, requestTimeoutSeconds));
    co_await UntilDone(clientCall);
    const Engine::HttpResponse& clientResponse = clientCall.Response();
    if (clientResponse.IsSuccess()) {
        send->sent = true;
        co_return;
    }
    // Leaves without trying the fallback and without touching `lastError`, so an error from an
    // earlier attempt is kept. SendWithRetries sees `sent` still false and goes on.
    if (clientResponse.responseCode == 502) {
        LogManager::LogWarning("收到502错误，将重试: " + clientResponse.reasonPhrase, LogTag::Network);
        co_return;
    }
    // Here the server answered with an error status, so its status name and body are recorded.
    // Otherwise just the client's error text is kept. Both cases go on to the fallback.
    if (clientResponse.responseCode >= 400) {
        send->lastError = WithBody(fmt::format("Error sending danmaku: {}, StatusCode: {}", clientResponse.reasonPhrase,
                                               Engine::HttpStatusName(clientResponse.responseCode)),
                                   clientResponse.body);
        LogManager::LogError(send->lastError, LogTag::Network);
    } else {
        send->lastError = clientResponse.error;
        LogManager::LogWarning("HttpClient发送弹幕失败，尝试使用EngineWebRequest: " + clientResponse.error,
                               LogTag::Network);
    }

    // The fallback waits no longer than the client: a stalled connection must not leave the send unanswered.
    Engine::HttpCall fallback(SendRequest(url, body, requestTimeoutSeconds));
    co_await UntilDone(fallback);
    const Engine::HttpResponse& response = fallback.Response();
    if (response.IsSuccess()) {
        send->sent = true;
        co_return;
    }
    // Replaces the client's error, so after the last attempt the player is told what the fallback
    // met.
    send->lastError = WithBody(fmt::format("Error sending danmaku(EngineWebRequest): {}, ResponseCode: {}",
                                           response.error, response.responseCode),
                               response.body);
    LogManager::LogError(send->lastError, LogTag::Network);
    // Adds a log line only; other failures are retried just the same.
    if (response.responseCode == 502)
        LogManager::LogWarning("收到502错误，将重试", LogTag::Network);
}

}  // namespace Reelplot
