#pragma once

#include "engine/json/json.h"
#include "story/danmaku_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// A comment as the service takes it: every member, in the record's order; a text never set as null; the creation
/// time with at most seven digits of fractions and no trailing zeros.
Engine::Json DanmakuToWireJson(const DanmakuData& danmaku);
std::string DanmakuToWireText(const DanmakuData& danmaku);

/// The service's answer: a JSON array of comments. Absent members keep the record's defaults, unknown ones are
/// ignored; anything else (no array, a value of the wrong kind) is refused with the reason.
Engine::JsonResult<std::vector<DanmakuData>> ReadDanmakuList(std::string_view text);

}  // namespace Reelplot
