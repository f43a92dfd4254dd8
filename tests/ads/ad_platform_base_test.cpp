/*
 * Checks the bookkeeping that ad adapters share, through a WeChat adapter whose host is made to
 * report itself available. Expected texts are built from the run's clock, because the diagnostics
 * and warnings print times measured against it. One test takes an adapter from creation through a
 * show to Uninitialize, the other calls the two interval checks directly.
 */
#include "ad_platform_run.h"
#include "ads/wechat_ad_platform.h"
#include "engine/scene/time.h"

#include <fmt/format.h>

namespace Reelplot::Testing {
namespace {

/// An adapter whose host shows ads, with the base's interval checks in reach.
class OpenWeChat : public WeChatAdPlatform {
public:
    using WeChatAdPlatform::CheckLoadInterval;
    using WeChatAdPlatform::CheckPlayInterval;
    using WeChatAdPlatform::WeChatAdPlatform;

protected:
    // Answered with true so that the adapter can initialise and show ads in a test; the status
    // text below reports it as 平台可用: True.
    bool HostAvailable() const override { return true; }
};

class AdPlatformBaseTest : public AdPlatformRun {};

TEST_F(AdPlatformBaseTest, UninitialisingPutsTheBookkeepingBackAsItWasAtCreation) {
    OpenWeChat platform(runner);
    const std::string fresh = platform.GetDiagnosticInfo();
    EXPECT_FALSE(platform.IsInitialized());
    EXPECT_FALSE(platform.IsAdPlaying());

    platform.Initialize({.enableTestMode = true});
    run->Seconds(1);
    CallbackLog log;
    platform.ShowRewardAd(log.Callbacks());
    EXPECT_TRUE(platform.IsInitialized());
    EXPECT_TRUE(platform.IsAdPlaying());
    EXPECT_NE(platform.GetStatusInfo().find("有广告播放中: True\n"), std::string::npos);

    // The settings stay: in test mode the host answers loaded.
    platform.Uninitialize();
    EXPECT_FALSE(platform.IsInitialized());
    EXPECT_FALSE(platform.IsAdPlaying());
    // The time since the last play is printed as the whole current time, which means the stored
    // play time is 0 again. At 1.0 s on the clock the line ends in 1.0秒前.
    EXPECT_NE(platform.GetDiagnosticInfo().find(fmt::format("上次激励视频播放时间: {:.1f}秒前\n", Time().time)),
              std::string::npos);
    EXPECT_EQ(platform.GetStatusInfo(), "=== WeChat 状态信息 ===\n已初始化: False\n平台可用: True\n"
                                        "激励视频已加载: True\n激励视频加载中: False\n插屏广告已加载: True\n"
                                        "插屏广告加载中: False\n有广告播放中: False\n");
}

TEST_F(AdPlatformBaseTest, AnIntervalPassesWhenExactlyElapsedAndWarnsWithOneDecimalWhenShort) {
    // Moves the clock off zero, so that the span from 0 to now has a length to compare.
    run->Seconds(2);
    OpenWeChat platform(runner);
    const float now = Time().time;
    // The elapsed time equals the required interval exactly, and that passes; asking for 0.05 s
    // more is refused.
    EXPECT_TRUE(platform.CheckLoadInterval(0, now));
    EXPECT_FALSE(platform.CheckLoadInterval(0, now + 0.05f));
    // The elapsed time is rounded to one decimal, while the required interval is printed as it was
    // given.
    EXPECT_EQ(Logged(fmt::format("[WeChat] 加载间隔不足: {:.1f}秒 < {}秒", now, now + 0.05f)), 1);
    EXPECT_FALSE(platform.CheckPlayInterval(now - 0.5f, 2));
    EXPECT_EQ(Logged("[WeChat] 播放间隔不足: 0.5秒 < 2秒"), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
