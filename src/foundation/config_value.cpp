/*
 * Implements the ordered key-value map and the conversion of a configuration value to text or
 * JSON. Conversion dispatches on the type held and recurses through lists and records; records go
 * through WriteFlattened, which rebuilds nested objects from dotted keys. Text() and ToJsonValue()
 * differ for strings: the first returns them unchanged, the second may turn them into JSON trees.
 */
#include "foundation/config_value.h"

#include "engine/json/json_numbers.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"

namespace Reelplot {
namespace {

/// Texts in a list are strings as they stand; only a value of its own that looks like JSON is written as JSON.
Json ListToJson(const ConfigList& list) {
    // The string "[1]" inside a list stays a string, whereas ToJsonValue would make an array of
    // it. Nested lists come back here through ToJsonValue.
    Json array = Json::array();
    for (const ConfigValue& item : list)
        if (const std::string* text = item.As<std::string>())
            array.push_back(*text);
        else
            array.push_back(item.ToJsonValue());
    return array;
}

Json RecordToJson(const ConfigValueMap& record) {
    // Starting from an object makes a record without members come out as {} and not as null.
    Json object = Json::object();
    WriteFlattened(record, object);
    return object;
}

/// A text that looks like a JSON object or array is written as what it parses to.
Json TextToJson(const std::string& text) {
    // Both the first and last characters must match, so text with surrounding spaces stays a
    // string. So does "{x}", which passes this test but does not parse.
    const bool looksLikeJson =
        (text.starts_with('{') && text.ends_with('}')) || (text.starts_with('[') && text.ends_with(']'));
    if (looksLikeJson) {
        JsonResult<Json> parsed = ParseJson(text);
        if (parsed.Ok() && !parsed.value.is_null())
            return std::move(parsed.value);
    }
    return Json(text);
}

}  // namespace

// The pointer leads into the entry vector, so adding a key or clearing the map can invalidate it.
const ConfigValue* ConfigValueMap::Find(std::string_view key) const {
    const auto found = index.find(std::string(key));
    return found == index.end() ? nullptr : &entries[found->second].second;
}

void ConfigValueMap::Set(std::string key, ConfigValue value) {
    if (const auto found = index.find(key); found != index.end()) {
        entries[found->second].second = std::move(value);
        return;
    }
    // The index holds positions in `entries`, which stay right because entries are appended or
    // cleared together and never removed singly. The size before the append is the new entry's
    // position, and the key is copied here before the next line moves it.
    index.emplace(key, entries.size());
    entries.emplace_back(std::move(key), std::move(value));
}

void ConfigValueMap::Clear() {
    entries.clear();
    index.clear();
}

// Order counts: the same pairs added in a different order compare unequal. The index follows from
// the entries and needs no comparison.
bool ConfigValueMap::operator==(const ConfigValueMap& other) const {
    return entries == other.entries;
}

std::optional<std::string> ConfigValue::Text() const {
    struct TextForm {
        std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
        std::optional<std::string> operator()(bool value) const { return FormatBool(value); }
        std::optional<std::string> operator()(std::int32_t value) const { return FormatInt(value); }
        std::optional<std::string> operator()(float value) const { return FormatFloat(value); }
        std::optional<std::string> operator()(double value) const { return FormatDouble(value); }
        std::optional<std::string> operator()(const std::string& value) const { return value; }
        std::optional<std::string> operator()(const Json& value) const { return WriteJson(value); }
        std::optional<std::string> operator()(const ConfigList& value) const { return WriteJson(ListToJson(value)); }
        std::optional<std::string> operator()(const ConfigValueMap& value) const {
            return WriteJson(RecordToJson(value));
        }
    };
    return std::visit(TextForm{}, data);
}

Json ConfigValue::ToJsonValue() const {
    struct JsonForm {
        Json operator()(std::monostate) const { return Json(nullptr); }
        Json operator()(bool value) const { return Json(value); }
        Json operator()(std::int32_t value) const { return Json(value); }
        // Plain widening would expose the float's rounding error, writing 0.1f as
        // 0.10000000149011612.
        Json operator()(float value) const { return Json(ShortestFloatAsDouble(value)); }
        Json operator()(double value) const { return Json(value); }
        Json operator()(const std::string& value) const { return TextToJson(value); }
        Json operator()(const Json& value) const { return value; }
        Json operator()(const ConfigList& value) const { return ListToJson(value); }
        Json operator()(const ConfigValueMap& value) const { return RecordToJson(value); }
    };
    return std::visit(JsonForm{}, data);
}

// Keys "a.b" = 1 and "a.c" = 2 give {"a":{"b":1,"c":2}}. Entries are applied in map order, so when
// "a" = 1 comes before "a.b" = 2, the number gives way to an object and {"a":{"b":2}} remains.
void WriteFlattened(const ConfigValueMap& values, Json& root) {
    for (const auto& [key, value] : values) {
        const std::vector<std::string> parts = Split(key, ".");
        Json* node = &root;
        // Stops before the last part, which names the value itself; a key without dots is written
        // directly into the root.
        for (std::size_t part = 0; part + 1 < parts.size(); ++part) {
            Json& member = (*node)[parts[part]];
            if (!member.is_object())
                member = Json::object();
            node = &member;
        }
        (*node)[parts.back()] = value.ToJsonValue();
    }
}

}  // namespace Reelplot
