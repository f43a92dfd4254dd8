#pragma once

#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// A "GameFuncConfig" that keeps the game quiet and quick for a test: no ads at death, no rewarded-ad button, no
/// resident variables, no sounds, fast dialogue; the test's own entries come after these.
inline std::string QuietGameFuncConfig(std::string_view moreEntries = {}) {
    std::string text = R"({"funcConfigs": [
        {"name": "视频加速", "config": ["是", "否", "2", "4"]},
        {"name": "死亡广告", "config": ["否", "Rewarded"]},
        {"name": "常驻变量", "config": ["否", "横排", "否", "ffffff", "0"]},
        {"name": "对话", "config": ["是", "0.1", "0.05", "0", "是"]},
        {"name": "死亡页面", "config": ["继续播放"]},
        {"name": "双击跳过", "config": ["否"]},
        {"name": "激励广告按钮", "config": ["否", "", "", "-1"]},
        {"name": "跳过按钮", "config": ["否", "否", "否", "否"]},
        {"name": "直接进入游戏", "config": ["否"]},
        {"name": "打字音效", "config": ["否"]},
        {"name": "按钮音效", "config": ["否"]})";
    if (!moreEntries.empty())
        text.append(",\n").append(moreEntries);
    return text + "]}";
}

/// A main configuration ("Config/local_config") without the announcement that the game otherwise shows at every
/// start, over whatever the test taps.
inline std::string QuietLocalConfig() {
    return R"({"showAnnouncement": false})";
}

}  // namespace Reelplot::Testing
