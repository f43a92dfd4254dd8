#pragma once

namespace Reelplot {

/// A video strategy for each web host, in the settings' order; every host on Auto by default.
template <class Option>
struct VideoStrategyPerHost {
    Option WeChat = Option::Auto;
    Option Douyin = Option::Auto;
    Option StandardBrowser = Option::Auto;

    static VideoStrategyPerHost CreateDefault() { return {}; }
    bool operator==(const VideoStrategyPerHost&) const = default;
};

}  // namespace Reelplot
