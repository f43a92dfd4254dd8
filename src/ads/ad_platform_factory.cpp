/*
 * Turns a network type into a new adapter that the caller owns, and names Pangle as the network to
 * ask for; a null result, logged as an error, means that no adapter was made.
 */
#include "ads/ad_platform_factory.h"

#include "ads/douyin_ad_platform.h"
#include "ads/pangle_ad_platform.h"
#include "ads/tiktok_ad_platform.h"
#include "ads/wechat_ad_platform.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

namespace Reelplot::AdPlatformFactory {

std::unique_ptr<IAdPlatform> CreatePlatform(AdPlatformType type, Component* routineRunner, Example* bridge) {
    switch (type) {
    case AdPlatformType::Pangle:
        // The bridge matters to the Pangle adapter alone, so a missing one fails this case and
        // leaves the other three unaffected.
        if (!bridge) {
            LogManager::LogError("[AdPlatformFactory] 创建Pangle平台失败：Example组件不存在");
            return nullptr;
        }
        return std::make_unique<PangleAdPlatform>(routineRunner, bridge);
    case AdPlatformType::Douyin: return std::make_unique<DouyinAdPlatform>(routineRunner);
    case AdPlatformType::WeChat: return std::make_unique<WeChatAdPlatform>(routineRunner);
    case AdPlatformType::TikTok: return std::make_unique<TikTokAdPlatform>(routineRunner);
    }
    // A value cast from outside the enum, such as 7, matches no case and is logged here by its
    // number.
    LogManager::LogError(fmt::format("[AdPlatformFactory] 不支持的广告平台类型: {}", static_cast<int>(type)));
    return nullptr;
}

AdPlatformType GetRecommendedPlatform(bool /*enableDouyinDetection*/, bool /*enableWeChatDetection*/,
                                      bool /*enableTikTokDetection*/) {
    return AdPlatformType::Pangle;
}

}  // namespace Reelplot::AdPlatformFactory
