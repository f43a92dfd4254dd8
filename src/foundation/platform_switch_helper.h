#pragma once

#include "foundation/video_strategy_option.h"

#include <cstdint>

namespace Reelplot {

/// Which host the game runs on, and what follows from that for video and parallel loads. This build is the Android
/// app, so detection always answers `Unknown` and every host-specific branch elsewhere stays inactive.
class PlatformSwitchHelper {
public:
    enum class PlatformType : std::int32_t {
        StandardBrowser = 0,
        WeChat = 1,
        Douyin = 2,
        TikTok = 3,
        Baidu = 4,
        Kuaishou = 5,
        Unknown = 6,
        Editor = 7,
    };

    /// The platform, detected once.
    static PlatformType CurrentPlatform();

    static bool IsWeChat() { return CurrentPlatform() == PlatformType::WeChat; }
    static bool IsDouyin() { return CurrentPlatform() == PlatformType::Douyin; }
    static bool IsTikTok() { return CurrentPlatform() == PlatformType::TikTok; }
    static bool IsBaidu() { return CurrentPlatform() == PlatformType::Baidu; }
    static bool IsKuaishou() { return CurrentPlatform() == PlatformType::Kuaishou; }
    static bool IsStandardBrowser() { return CurrentPlatform() == PlatformType::StandardBrowser; }

    static VideoStrategyOption GetRecommendedVideoStrategy();
    static bool RequiresPlatformSpecificVideoPlayer() { return IsWeChat(); }
    static int GetRecommendedConcurrentCount(int defaultCount, bool isVideo = false);

private:
    static PlatformType DetectPlatform() { return PlatformType::Unknown; }
};

}  // namespace Reelplot
