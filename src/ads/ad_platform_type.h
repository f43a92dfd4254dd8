#pragma once

namespace Reelplot {

/// The ad networks the game can play through. Only Pangle works on this build.
enum class AdPlatformType {
    Pangle = 0,
    Douyin = 1,
    WeChat = 2,
    TikTok = 3,
};

}  // namespace Reelplot
