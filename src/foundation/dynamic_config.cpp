/*
 * Turns a JSON text into a flat map of dotted keys, answers typed reads from it and writes it back
 * as indented JSON. Loading walks the tree recursively: objects only lengthen the path, while
 * scalars and arrays are stored. The map is the one state that loads, reads and writes share, and
 * a load empties it first, so a text that fails to parse leaves no values behind. Reads convert on
 * demand and hand back the caller's default where no conversion works.
 */
#include "foundation/dynamic_config.h"

#include "engine/json/json_numbers.h"
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

// The empty path stands for the root, so top-level names get no leading dot: "a" at the root, then
// "a.b" below it.
std::string JoinPath(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

ConfigValue ScalarValue(const Json& node) {
    if (node.is_boolean())
        return ConfigValue(node.get<bool>());
    if (node.is_number())
        return ConfigValue(node.get<double>());
    if (node.is_string())
        return ConfigValue(node.get<std::string>());
    return ConfigValue();
}

void ParseJsonNode(const Json& node, const std::string& path, ConfigValueMap& target);

ConfigValueMap RecordOf(const Json& object) {
    ConfigValueMap record;
    // Keys in a record start afresh at its object: an item {"a":{"b":1}} gives a record with the
    // key "a.b", whatever the list's own path.
    ParseJsonNode(object, "", record);
    return record;
}

/// Objects become records; an array inside an array keeps its objects as records and its scalars, and anything
/// deeper becomes the empty text.
ConfigList ListOf(const Json& array, bool nested) {
    ConfigList list;
    for (const Json& item : array) {
        if (item.is_object())
            list.emplace_back(RecordOf(item));
        else if (item.is_array())
            list.emplace_back(nested ? ConfigValue(std::string()) : ConfigValue(ListOf(item, true)));
        else
            list.push_back(ScalarValue(item));
    }
    return list;
}

// {"a":{"b":1,"c":[2]}} sets "a.b" to 1 and "a.c" to a list. An empty object sets nothing, so its
// name leaves no key, while a null member does get one.
void ParseJsonNode(const Json& node, const std::string& path, ConfigValueMap& target) {
    if (node.is_object()) {
        for (const auto& [name, member] : node.items()) {
            const std::string key = JoinPath(path, name);
            if (member.is_object())
                ParseJsonNode(member, key, target);
            else if (member.is_array())
                target.Set(key, ListOf(member, false));
            else
                target.Set(key, ScalarValue(member));
        }
    } else if (node.is_array()) {
        // Only the root gets here as an array or scalar, since the recursion descends into objects
        // alone; it is stored under the empty key.
        target.Set(path, ListOf(node, false));
    } else if (!node.is_null()) {
        target.Set(path, ScalarValue(node));
    }
}

void AppendIndent(std::string& text, int level) {
    // An unmatched closing bracket takes the level below 0, and a negative count cast to size_t
    // would ask for a huge string.
    text.append(static_cast<std::size_t>(std::max(level, 0)) * 4, ' ');
}

}  // namespace

std::string DynamicConfig::LoadFromJson(std::string_view json) {
    values.Clear();
    if (json.empty())
        return {};
    JsonResult<Json> parsed = ParseJson(json);
    if (!parsed.Ok())
        return parsed.error;
    ParseJsonNode(parsed.value, "", values);
    return {};
}

std::string DynamicConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    const ConfigValue* value = values.Find(key);
    std::optional<std::string> text = value ? value->Text() : std::nullopt;
    return text ? std::move(*text) : std::string(defaultValue);
}

int DynamicConfig::GetInt(std::string_view key, int defaultValue) const {
    const ConfigValue* value = values.Find(key);
    if (!value || value->IsNull())
        return defaultValue;
    // Values loaded from JSON hold their numbers as double and take the next branch; this one
    // serves a 32-bit integer put in through SetValue. A text such as "12" is parsed last.
    if (const std::int32_t* integer = value->As<std::int32_t>())
        return *integer;
    if (const double* number = value->As<double>())
        return ToInt32(*number);
    const std::optional<std::string> text = value->Text();
    return text ? ParseInt(*text).value_or(defaultValue) : defaultValue;
}

float DynamicConfig::GetFloat(std::string_view key, float defaultValue) const {
    const ConfigValue* value = values.Find(key);
    if (!value || value->IsNull())
        return defaultValue;
    if (const float* single = value->As<float>())
        return *single;
    if (const double* number = value->As<double>())
        return GuardedFloat(*number);
    const std::optional<std::string> text = value->Text();
    return text ? ParseFloat(*text).value_or(defaultValue) : defaultValue;
}

bool DynamicConfig::GetBool(std::string_view key, bool defaultValue) const {
    const ConfigValue* value = values.Find(key);
    if (!value || value->IsNull())
        return defaultValue;
    if (const bool* flag = value->As<bool>())
        return *flag;
    const std::optional<std::string> text = value->Text();
    return text ? ParseBoolText(*text).value_or(defaultValue) : defaultValue;
}

std::vector<std::string> DynamicConfig::GetAllKeys() const {
    std::vector<std::string> keys;
    keys.reserve(values.Size());
    for (const auto& entry : values)
        keys.push_back(entry.first);
    return keys;
}

std::string DynamicConfig::ToJson(const Json* existingConfig) const {
    try {
        // Works on a copy, so the caller's document is not changed; a null pointer or a non-object
        // starts from an empty object.
        Json root = existingConfig && existingConfig->is_object() ? *existingConfig : Json::object();
        WriteFlattened(values, root);
        return FormatJson(WriteJson(root));
    } catch (const std::exception& error) {
        LogManager::Error(LogTag::Network, "【在线配置】生成JSON时出现错误: {}", error.what());
        return "{}";
    }
}

std::string DynamicConfig::FormatJson(std::string_view json) {
    if (json.empty())
        return {};
    std::string formatted;
    formatted.reserve(json.size() * 2);
    int level = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : json) {
        // Handled before the quote test, so that an escaped quote inside a string does not end it.
        if (escaped) {
            formatted += character;
            escaped = false;
            continue;
        }
        if (character == '\\') {
            formatted += character;
            escaped = true;
            continue;
        }
        if (character == '"')
            inString = !inString;
        if (inString || character == '"') {
            formatted += character;
            continue;
        }
        switch (character) {
        case ',':
            formatted += ",\n";
            AppendIndent(formatted, level);
            break;
        case ':': formatted += ": "; break;
        case '{':
        case '[':
            formatted += character;
            formatted += '\n';
            // Raised before indenting, just as the level is lowered before a closing bracket:
            // {"a":1} becomes "{", then "a": 1 four blanks in, then "}" at the margin.
            AppendIndent(formatted, ++level);
            break;
        case '}':
        case ']':
            formatted += '\n';
            AppendIndent(formatted, --level);
            formatted += character;
            break;
        default: formatted += character;
        }
    }
    return formatted;
}

}  // namespace Reelplot
