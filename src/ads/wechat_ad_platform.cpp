/*
 * Gives the WeChat host its wording, while how a show is run or refused stays with
 * SimulatedAdPlatform, which receives these texts through the overrides. The named initialisers
 * must follow the order in which ShowTexts declares its fields, or this stops compiling.
 */
#include "ads/wechat_ad_platform.h"

namespace Reelplot {

WeChatAdPlatform::WeChatAdPlatform(Component* routineRunner) : SimulatedAdPlatform(routineRunner) {}

std::string WeChatAdPlatform::MissingConfigWarning() const {
    return "配置为空，微信广告不可用";
}

SimulatedAdPlatform::ShowTexts WeChatAdPlatform::RewardTexts() const {
    return {.unavailable = "微信激励视频不可用",
            .unconfiguredToast = "微信激励广告未配置",
            .testModeWarning = "未配置微信激励视频广告位ID，测试模式下使用模拟激励广告",
            .missingSlot = "未配置微信激励视频广告位ID"};
}

SimulatedAdPlatform::ShowTexts WeChatAdPlatform::InterstitialTexts() const {
    return {.unavailable = "微信插屏广告不可用",
            .unconfiguredToast = "微信插屏广告未配置",
            .testModeWarning = "未配置微信插屏广告位ID，测试模式下使用模拟插屏广告",
            .missingSlot = "未配置微信插屏广告位ID"};
}

}  // namespace Reelplot
