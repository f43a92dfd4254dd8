#pragma once

#include "story/danmaku_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The names under which a comment's kind and colour travel, as the service and every client write them.
std::string DanmakuTypeName(DanmakuType type);
std::string DanmakuColorName(DanmakuColor color);

/// Read back as written: the exact name (letter case counts) or a whole number, blanks around it allowed; a number
/// that names no value is still read. None when neither.
std::optional<DanmakuType> ParseDanmakuType(std::string_view text);
std::optional<DanmakuColor> ParseDanmakuColor(std::string_view text);

}  // namespace Reelplot
