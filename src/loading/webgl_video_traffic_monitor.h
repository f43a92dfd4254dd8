#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace Reelplot {

/// Receives the video byte counts that a hosting web page reports, as "URL|bytes".
class WebGLVideoTrafficMonitor : public Component {
public:
    /// The registered monitor, else a new one on its own persistent object. Null while the game quits.
    static WebGLVideoTrafficMonitor* Instance();

    void OnVideoTrafficDetected(const std::string& message);
    /// The file name of the URL's path; else its first 50 characters.
    static std::string GetShortUrl(const std::string& url);

    void InitializeMonitor() {}
    std::int64_t GetTotalBytes() const { return 0; }
    int GetVideoCount() const { return 0; }
    std::string GetStatusInfo() const { return "WebGL视频流量监控: 仅WebGL平台可用"; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Reelplot
