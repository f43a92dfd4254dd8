/*
 * Turns the text of a save slot into SaveData. Parse refuses text that is not a JSON object or
 * whose time does not read, while a field that is missing or of the wrong type keeps its default.
 * ValueOf picks the type of each variable from its JSON value.
 */
#include "progress/save_data.h"

#include "engine/json/json.h"
#include "story/local_date_time.h"

#include <limits>

namespace Reelplot {
namespace {

VariableValue ValueOf(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer()) {
        const std::int64_t whole = value.get<std::int64_t>();
        // Whole numbers outside the 32-bit range become floats and may lose digits: 2147483647
        // stays an integer, 2147483649 becomes 2147483648.0.
        if (whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(whole);
        return static_cast<float>(whole);
    }
    if (value.is_number())
        return static_cast<float>(value.get<double>());
    if (value.is_string())
        return value.get<std::string>();
    // Null, arrays and objects have no variable type; Parse leaves such entries out.
    return {};
}

}  // namespace

// `error` is written only on failure, so the caller should judge by the result.
std::optional<SaveData> SaveData::Parse(const std::string& text, std::string& error) {
    const JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    const Json& json = parsed.value;
    if (!json.is_object()) {
        error = "the slot is no JSON object";
        return std::nullopt;
    }
    SaveData data;
    if (const auto node = json.find("currentVideoNodeId"); node != json.end() && node->is_string())
        data.currentVideoNodeId = node->get<std::string>();
    if (const auto variables = json.find("variables"); variables != json.end() && variables->is_object())
        for (const auto& [key, value] : variables->items())
            if (VariableValue typed = ValueOf(value); !typed.IsNothing())
                data.variables.Set(key, std::move(typed));
    // An absent time is accepted, but a time string that does not read rejects the whole slot,
    // variables included.
    if (const auto timestamp = json.find("timestamp"); timestamp != json.end() && timestamp->is_string()) {
        const std::optional<DateTimeFields> time = ParseLocalDateTime(timestamp->get<std::string>());
        if (!time) {
            error = "the time of saving does not read: " + timestamp->get<std::string>();
            return std::nullopt;
        }
        data.timestamp = *time;
    }
    return data;
}

}  // namespace Reelplot
