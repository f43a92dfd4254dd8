/*
 * Turns comments into the service's JSON and its answer back into comments. Writing fills one
 * object member by member, and the text form is that object written out. Reading goes in steps,
 * parse, check for a list, fill the records, and a failed step returns its error.
 */
#include "online/danmaku_wire.h"

#include "engine/json/json_record.h"
#include "engine/text/date_format.h"

namespace Reelplot {
namespace {

// An empty text and one never set look the same on the wire.
Engine::Json TextOrNull(const std::string& text) {
    return text.empty() ? Engine::Json(nullptr) : Engine::Json(text);
}

}  // namespace

Engine::Json DanmakuToWireJson(const DanmakuData& danmaku) {
    Engine::Json json = Engine::Json::object();
    // The keys are the wire's own spelling, snake_case beside isSelf and hasBeenDisplayed, and
    // don't follow a renamed field.
    json["id"] = TextOrNull(danmaku.id);
    json["video_node_id"] = TextOrNull(danmaku.videoNodeId);
    json["content"] = TextOrNull(danmaku.content);
    json["timestamp"] = Engine::Detail::FloatToJson(danmaku.timestamp);
    json["user_id"] = TextOrNull(danmaku.userId);
    json["user_name"] = TextOrNull(danmaku.userName);
    json["type"] = TextOrNull(danmaku.type);
    json["color"] = TextOrNull(danmaku.color);
    json["speed"] = Engine::Detail::FloatToJson(danmaku.speed);
    json["is_top"] = danmaku.isTop;
    json["is_bottom"] = danmaku.isBottom;
    // The F digits drop trailing zeros, so half a second is written as .5, not .5000000.
    json["create_time"] = Engine::FormatDateTime(danmaku.createTime, "yyyy-MM-dd'T'HH:mm:ss.FFFFFFFzzz");
    json["isSelf"] = danmaku.isSelf;
    json["hasBeenDisplayed"] = danmaku.hasBeenDisplayed;
    return json;
}

std::string DanmakuToWireText(const DanmakuData& danmaku) {
    return Engine::WriteJson(DanmakuToWireJson(danmaku));
}

Engine::JsonResult<std::vector<DanmakuData>> ReadDanmakuList(std::string_view text) {
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(text);
    if (!parsed.Ok())
        return {.error = std::move(parsed.error)};
    Engine::JsonResult<std::vector<DanmakuData>> result;
    // A null answer holds no comments.
    if (parsed.value.is_null())
        return result;
    if (!parsed.value.is_array())
        return {.error = "the answer is no list of comments"};
    // The list and the error are filled side by side, so a caller has to check Ok() before using
    // the list.
    result.error = Engine::ReadRecord(parsed.value, result.value, Engine::JsonReading::Strict);
    return result;
}

}  // namespace Reelplot
