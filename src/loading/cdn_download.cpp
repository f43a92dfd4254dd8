/*
 * Downloads one bundle over HTTP and hands its bytes to the calling strategy, whose keep function
 * decides where they live and opens them. A request that cannot be created, a failed answer and
 * bytes that do not open leave the caller's bundle null, so that is the one thing to check after
 * the routine ends.
 */
#include "loading/cdn_download.h"

#include "engine/net/http_call.h"
#include "foundation/log_manager.h"
#include "loading/bundle_request.h"
#include "loading/traffic_monitor.h"

#include <exception>
#include <optional>

namespace Reelplot {
namespace {

/// The bundle request; none when the HTTP client cannot be had.
std::optional<HttpCall> CreateAssetBundleRequest(const std::string& url) {
    try {
        return HttpCall(HttpRequest::Get(url));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LogFailure(const CdnFetch& fetch, const std::string& cdnUrl, const std::string& error) {
    if (error.find("404") != std::string::npos)
        LogManager::Warning(LogTag::General, "[{}] CDN资源不存在(404): {}", fetch.strategyName, cdnUrl);
    else
        LogManager::Error(LogTag::General, "[{}] CDN加载失败: {}, 错误: {}", fetch.strategyName, cdnUrl, error);
}

}  // namespace

Routine FetchBundleFromCdn(std::string cdnUrl, CdnFetch fetch, std::shared_ptr<BundleRef> bundle) {
    // With no request the routine ends silently, and the bundle stays as the caller passed it in.
    std::optional<HttpCall> request = CreateAssetBundleRequest(cdnUrl);
    if (!request)
        co_return;
    co_await WaitForCall(*request);
    const HttpResponse& response = request->Response();
    if (!response.IsSuccess()) {
        LogFailure(fetch, cdnUrl, response.error);
        co_return;
    }
    // Counted before the bytes are opened, since they have used up traffic even when they turn out
    // to be no bundle.
    const auto downloaded = static_cast<std::int64_t>(response.body.size());
    if (downloaded > 0)
        if (TrafficMonitor* monitor = TrafficMonitor::Instance())
            monitor->RecordTraffic(downloaded, fetch.category, cdnUrl);
    *bundle = fetch.keep(response.body);
    if (!*bundle)
        LogManager::Error(LogTag::General, "[{}] AssetBundle为空: {}", fetch.strategyName, cdnUrl);
}

}  // namespace Reelplot
