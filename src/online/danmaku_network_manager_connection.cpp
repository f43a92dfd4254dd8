/*
 * Probes the comment server once and logs what fails. It pings the host taken from `serverUrl`,
 * then sends a GET for the node "default"; the GET goes out even when the address cannot be read
 * or the ping fails.
 */
#include "engine/net/reachability_ping.h"
#include "engine/net/url.h"
#include "engine/scene/time.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"
#include "online/danmaku_network_manager.h"

#include <fmt/format.h>

#include <optional>

namespace Reelplot {
namespace {

constexpr float pingSeconds = 2;

/// Resumes once the ping has finished, or once `until` (game time) has passed.
RoutineWait UntilPingedOr(Engine::ReachabilityPing ping, float until) {
    // The ping and the deadline are captured by value because the condition is still tested after
    // this function has returned.
    return WaitUntil([ping, until] { return ping.IsDone() || Engine::Time().time >= until; });
}

}  // namespace

Routine DanmakuNetworkManager::TestNetworkConnection() {
    // What the test finds is only logged: the game plays on either way.
    const std::optional<Engine::Uri> address = Engine::ParseUri(serverUrl);
    if (!address || address->host.empty()) {
        LogManager::LogError("获取主机名出错: " + (serverUrl.empty() ? std::string("地址为空") : serverUrl),
                             LogTag::Network);
    } else {
        const Engine::ReachabilityPing ping(address->host, address->Port(), pingSeconds);
        co_await UntilPingedOr(ping, Engine::Time().time + pingSeconds);
        // A ping still running at the deadline and one that reports a negative time both count as
        // failed.
        if (!ping.IsDone() || ping.Time() < 0)
            LogManager::LogWarning("Ping失败，服务器可能不可达: " + address->host, LogTag::Network);
    }

    // Time 0 keeps the timestamp out of the URL.
    Engine::HttpRequest request = Engine::HttpRequest::Get(FetchUrl("default", 0));
    request.timeoutSeconds = ConnectionTestTimeoutSeconds;
    Engine::HttpCall call(request);
    co_await UntilDone(call);
    const Engine::HttpResponse& response = call.Response();
    if (!response.IsSuccess())
        LogManager::LogWarning(fmt::format("HTTP请求失败: {}, 状态码: {}", response.error, response.responseCode),
                               LogTag::Network);
}

}  // namespace Reelplot
