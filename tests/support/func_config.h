#pragma once

#include "engine/json/json.h"

#include <string>
#include <utility>
#include <vector>

namespace Reelplot::Testing {

/// One entry of the function document ("GameFuncConfig"): its name and its positional values.
using FuncEntry = std::pair<std::string, std::vector<std::string>>;

/// The eight positional entries that a test of one system starts from: ads at death and the resident variables
/// on, fast dialogue, the rewarded-ad and skip buttons off.
inline std::vector<FuncEntry> PositionalFuncEntries() {
    return {
        {"视频加速", {"是", "否", "2", "4"}},
        {"死亡广告", {"是", "Rewarded"}},
        {"常驻变量", {"是", "横排", "否", "ffffff", "0"}},
        {"对话", {"是", "0.1", "0.05", "0", "是"}},
        {"死亡页面", {"继续播放"}},
        {"双击跳过", {"是"}},
        {"激励广告按钮", {"否", "", "", "-1"}},
        {"跳过按钮", {"否", "否", "否", "否"}},
    };
}

/// The function document of these entries, in their order.
inline std::string FuncConfigDocument(const std::vector<FuncEntry>& entries) {
    Engine::Json list = Engine::Json::array();
    for (const auto& [name, values] : entries)
        list.push_back({{"name", name}, {"config", values}});
    return Engine::WriteJson(Engine::Json{{"funcConfigs", list}});
}

}  // namespace Reelplot::Testing
