#pragma once

#include "engine/json/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Reelplot {

struct ConfigValue;
using ConfigList = std::vector<ConfigValue>;

/// Values by text key, kept in the order in which keys were first added; keys are compared exactly.
class ConfigValueMap {
public:
    using Entry = std::pair<std::string, ConfigValue>;

    const ConfigValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Replaces the value of a present key, which keeps its place, or adds the key at the end.
    void Set(std::string key, ConfigValue value);
    void Clear();

    // Defined below `ConfigValue`: an entry's size is not known here yet.
    std::size_t Size() const;
    bool Empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool operator==(const ConfigValueMap& other) const;

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

/// One value of the main configuration: none (a JSON null), a boolean, a number, a text, a JSON tree kept whole, a
/// list, or a record (an object inside a list, its members flattened by dotted path).
struct ConfigValue {
    using Data =
        std::variant<std::monostate, bool, std::int32_t, float, double, std::string, Json, ConfigList, ConfigValueMap>;
    Data data;

    ConfigValue() = default;
    ConfigValue(std::nullptr_t) {}
    ConfigValue(bool value) : data(value) {}
    ConfigValue(std::int32_t value) : data(value) {}
    ConfigValue(float value) : data(value) {}
    ConfigValue(double value) : data(value) {}
    ConfigValue(std::string value) : data(std::move(value)) {}
    ConfigValue(const char* value) : data(std::string(value)) {}
    ConfigValue(Json value) : data(std::move(value)) {}
    ConfigValue(ConfigList value) : data(std::move(value)) {}
    ConfigValue(ConfigValueMap value) : data(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }

    /// The text form: a text itself, "True" or "False", a number in its shortest form ("3", "0.5"), a JSON tree,
    /// list or record as compact JSON. None for no value.
    std::optional<std::string> Text() const;
    /// The JSON form: records as objects, no value as null.
    Json ToJsonValue() const;

    bool operator==(const ConfigValue& other) const { return data == other.data; }
};

inline std::size_t ConfigValueMap::Size() const {
    return entries.size();
}
inline bool ConfigValueMap::Empty() const {
    return entries.empty();
}
inline std::vector<ConfigValueMap::Entry>::const_iterator ConfigValueMap::begin() const {
    return entries.begin();
}
inline std::vector<ConfigValueMap::Entry>::const_iterator ConfigValueMap::end() const {
    return entries.end();
}

/// Writes flattened values into a JSON object, each dotted key as nested members; a part that holds no object yet
/// gets a new one, replacing what was there.
void WriteFlattened(const ConfigValueMap& values, Json& root);

}  // namespace Reelplot
