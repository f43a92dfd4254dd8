/*
 * Passes the video byte counts reported by a web page on to TrafficMonitor, through a single
 * registered monitor.
 */
#include "loading/webgl_video_traffic_monitor.h"

#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/single_instance.h"
#include "loading/traffic_monitor.h"

namespace Reelplot {

WebGLVideoTrafficMonitor* WebGLVideoTrafficMonitor::Instance() {
    if (WebGLVideoTrafficMonitor* registered = SingleInstance<WebGLVideoTrafficMonitor>::Registered())
        return registered;
    if (Application::IsQuitting())
        return nullptr;
    GameObject& object = GameObject::Create("WebGLVideoTrafficMonitor");
    DontDestroyOnLoad(object);
    WebGLVideoTrafficMonitor& created = object.AddComponent<WebGLVideoTrafficMonitor>();
    SingleInstance<WebGLVideoTrafficMonitor>::Register(created);
    return &created;
}

void WebGLVideoTrafficMonitor::Awake() {
    // When the registration is refused, the whole object goes, not just this component.
    if (!SingleInstance<WebGLVideoTrafficMonitor>::Register(*this))
        Destroy(&Object());
}

void WebGLVideoTrafficMonitor::OnDestroy() {
    SingleInstance<WebGLVideoTrafficMonitor>::Unregister(*this);
}

void WebGLVideoTrafficMonitor::OnVideoTrafficDetected(const std::string& message) {
    const std::vector<std::string> parts = Split(message, "|");
    if (parts.size() < 2) {
        Engine::LogError("[WebGL视频流量监控] 消息格式错误，parts.Length={}", parts.size());
        return;
    }
    const std::string& url = parts[0];
    const std::optional<std::int64_t> bytes = ParseInt64(parts[1]);
    if (!bytes) {
        Engine::LogError("[WebGL视频流量监控] 回调处理失败: 字节数不是整数: {}", parts[1]);
        return;
    }
    // Zero and negative counts are logged and never reach the traffic record.
    if (*bytes <= 0) {
        Engine::LogWarning("[WebGL视频流量监控] 字节数为0，可能是从缓存加载: {}", GetShortUrl(url));
        return;
    }
    // Instance may give null, and the report is then dropped without a log entry.
    if (TrafficMonitor* monitor = TrafficMonitor::Instance())
        monitor->RecordTraffic(*bytes, "视频(WebGL实际)", url);
}

std::string WebGLVideoTrafficMonitor::GetShortUrl(const std::string& url) {
    if (url.empty())
        return {};
    if (const std::optional<Uri> parsed = ParseUri(url)) {
        const std::size_t slash = parsed->path.rfind('/');
        std::string name = slash == std::string::npos ? parsed->path : parsed->path.substr(slash + 1);
        if (!name.empty())
            return name;
    }
    return CutToCharacters(url, 50);
}

}  // namespace Reelplot
