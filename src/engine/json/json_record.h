#pragma once

#include "engine/base/names.h"
#include "engine/base/type_name.h"
#include "engine/json/json.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Reelplot::Engine {

/// The two ways the game reads documents into records.
enum class JsonReading {
    /// Forgiving, for settings and saved state: a missing key or a value of another type leaves the field as it
    /// was, unknown keys are ignored, and nothing fails.
    Lenient,
    /// Typed, for documents that must be right: a value that cannot be converted fails the whole document, with
    /// an error naming the value and where it stands. Numbers and true/false may come as strings ("5"), and null
    /// empties text, lists, maps and records but fails a number, a bool or an enum.
    Strict,
};

class JsonReader;
class JsonWriter;

/// A record lists its fields once, for reading and writing alike:
///
///     struct ChoiceNode {
///         std::string nodeId;
///         std::vector<std::string> nextNodeIds;
///         std::optional<float> weight;
///
///         template <class Fields>
///         void Describe(Fields& f) {
///             f("nodeId", nodeId);
///             f("nextNodeIds", nextNodeIds);
///             f("weight", weight);
///         }
///     };
///
/// A field whose form the scheme does not know (a list of different kinds of node) gets its own reader and writer:
/// `f.Custom("nodes", [this](JsonReader& in, const Json& value) {...}, [this] { return Json(...); })`.
template <class T>
concept JsonRecord = requires(T& record, JsonReader& reader) {
    record.Describe(reader);
};

template <class T>
concept JsonMap = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&std::same_as<typename T::key_type, std::string>;

template <class T>
concept JsonList = !JsonMap<T> && !std::same_as<T, std::string> && !std::same_as<T, Json> &&
                   requires(T & list, typename T::value_type item) {
    list.clear();
    list.push_back(std::move(item));
    list.begin();
};

namespace Detail {

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool isUniquePointer = false;
template <class T>
inline constexpr bool isUniquePointer<std::unique_ptr<T>> = true;

template <class T>
inline constexpr bool unsupported = false;

/// Only an enum with a fixed underlying type may hold every value of that type.
template <class T>
concept FixedEnum = std::is_enum_v<T> && requires(std::underlying_type_t<T> value) {
    T{value};
};

/// 32-bit floats are written in their own shortest form ("0.1", not 0.10000000149011612).
Json FloatToJson(float value);

}  // namespace Detail

/// Reads values into fields by the rules of one call, remembering the path for errors. Passed to `Describe` and to
/// custom field readers.
class JsonReader {
public:
    explicit JsonReader(JsonReading rules) : rules(rules) {}

    JsonReading Rules() const { return rules; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    /// A field of the record being read.
    template <class T>
    void operator()(std::string_view key, T& field) {
        if (const Json* value = Member(key))
            ReadMember(key, *value, field);
    }

    /// A field with a reader of its own, called as `read(reader, value)` when the key is there.
    template <class Read, class Write>
    void Custom(std::string_view key, Read&& read, const Write&) {
        if (const Json* value = Member(key); value && !Failed()) {
            path.push_back({key, 0, false});
            read(*this, *value);
            path.pop_back();
        }
    }

    /// Reads a value at the current place. False when it was refused (and, when strict, the document failed).
    template <class T>
    bool Read(const Json& value, T& target);

    template <class T>
    bool ReadElement(std::size_t index, const Json& value, T& target) {
        path.push_back({{}, index, true});
        const bool taken = Read(value, target);
        path.pop_back();
        return taken;
    }

    template <class T>
    bool ReadMember(std::string_view key, const Json& value, T& target) {
        path.push_back({key, 0, false});
        const bool taken = Read(value, target);
        path.pop_back();
        return taken;
    }

    /// Refuses a value at the current place: a strict reading fails; a lenient one goes on. Always false.
    bool Reject(const Json& value, std::string_view expected);
    /// Fails the document at the current place, whatever the rules.
    void Fail(std::string_view message);
    /// The same at one element of the current list.
    void FailElement(std::size_t index, std::string_view message) {
        path.push_back({{}, index, true});
        Fail(message);
        path.pop_back();
    }

private:
    struct Step {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };

    const Json* Member(std::string_view key) const;
    std::string PathText() const;

    std::optional<bool> TakeBool(const Json& value);
    std::optional<std::int64_t> TakeSigned(const Json& value, std::int64_t min, std::int64_t max,
                                           std::string_view expected);
    std::optional<std::uint64_t> TakeUnsigned(const Json& value, std::uint64_t max, std::string_view expected);
    std::optional<double> TakeNumber(const Json& value, std::string_view expected);
    std::optional<std::string> TakeString(const Json& value);
    static float NarrowToFloat(double value);
    static std::string IntegerName(int bits, bool isSigned);

    template <class T>
    bool TakeScalar(const Json& value, T& target);
    template <class T>
    bool TakeNullable(const Json& value, T& target);
    template <class T>
    bool TakeInteger(const Json& value, T& target, std::string_view expected);
    template <class T>
    bool TakeList(const Json& value, T& list);
    template <class T>
    bool TakeMap(const Json& value, T& map);
    template <class T>
    bool TakeRecord(const Json& value, T& record);
    /// A value that is no list, map or record: null empties the target when strict.
    template <class T>
    bool RejectContainer(const Json& value, T& target, std::string_view expected);

    JsonReading rules;
    std::vector<Step> path;
    /// The object whose members `Describe` is asking for.
    const Json* object = nullptr;
    std::string error;
};

/// Builds the JSON object of a record; passed to `Describe` when writing.
class JsonWriter {
public:
    template <class T>
    void operator()(std::string_view key, const T& field);

    template <class Read, class Write>
    void Custom(std::string_view key, const Read&, Write&& write) {
        object[std::string(key)] = write();
    }

    Json Take() { return std::move(object); }

private:
    Json object = Json::object();
};

/// The JSON form of any value the scheme knows: numbers, bools, text, enums (as numbers), optionals and unique
/// pointers (null when empty), lists, maps from text (in the map's order) and records (in `Describe` order).
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::same_as<T, Json>) {
        return value;
    } else if constexpr (std::same_as<T, float>) {
        return Detail::FloatToJson(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Detail::isOptional<T> || Detail::isUniquePointer<T>) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (JsonMap<T>) {
        Json members = Json::object();
        for (const auto& [key, item] : value)
            members[key] = ToJson(item);
        return members;
    } else if constexpr (JsonList<T>) {
        Json elements = Json::array();
        for (const typename T::value_type& item : value)
            elements.push_back(ToJson(item));
        return elements;
    } else if constexpr (JsonRecord<T>) {
        JsonWriter writer;
        // Describe() serves reading too, so it cannot be const; writing only looks at the fields.
        const_cast<T&>(value).Describe(writer);
        return writer.Take();
    } else {
        static_assert(Detail::unsupported<T>, "no JSON form for this type: give its field a Custom reader and writer");
    }
}

template <class T>
void JsonWriter::operator()(std::string_view key, const T& field) {
    object[std::string(key)] = ToJson(field);
}

template <class T>
bool JsonReader::Read(const Json& value, T& target) {
    if (Failed())
        return false;
    if (path.size() > static_cast<std::size_t>(maxJsonDepth)) {
        Fail("nested too deep");
        return false;
    }
    if constexpr (std::same_as<T, Json>) {
        target = value;
        return true;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>) {
        return TakeScalar(value, target);
    } else if constexpr (Detail::isOptional<T> || Detail::isUniquePointer<T>) {
        return TakeNullable(value, target);
    } else if constexpr (JsonMap<T>) {
        return TakeMap(value, target);
    } else if constexpr (JsonList<T>) {
        return TakeList(value, target);
    } else if constexpr (JsonRecord<T>) {
        return TakeRecord(value, target);
    } else {
        static_assert(Detail::unsupported<T>, "no JSON form for this type: give its field a Custom reader and writer");
    }
}

template <class T>
bool JsonReader::TakeScalar(const Json& value, T& target) {
    if constexpr (std::same_as<T, bool>) {
        const std::optional<bool> taken = TakeBool(value);
        if (taken)
            target = *taken;
        return taken.has_value();
    } else if constexpr (std::is_integral_v<T>) {
        return TakeInteger(value, target,
                           IntegerName(std::numeric_limits<T>::digits + std::is_signed_v<T>, std::is_signed_v<T>));
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> taken = TakeNumber(value, "a number");
        if (taken)
            target = std::same_as<T, float> ? NarrowToFloat(*taken) : static_cast<T>(*taken);
        return taken.has_value();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Detail::FixedEnum<T>, "give the enum a fixed underlying type, as `enum class` has");
        std::underlying_type_t<T> number{};
        if (!TakeInteger(value, number, TypeName(typeid(T))))
            return false;
        target = T{number};
        return true;
    } else {
        std::optional<std::string> taken = TakeString(value);
        if (taken)
            target = std::move(*taken);
        return taken.has_value();
    }
}

/// Null empties an optional or a pointer; anything else is read into its value.
template <class T>
bool JsonReader::TakeNullable(const Json& value, T& target) {
    if (value.is_null()) {
        target.reset();
        return true;
    }
    if constexpr (Detail::isOptional<T>) {
        typename T::value_type item = target ? *target : typename T::value_type{};
        if (!Read(value, item))
            return false;
        target = std::move(item);
    } else {
        auto item = std::make_unique<typename T::element_type>();
        if (!Read(value, *item))
            return false;
        target = std::move(item);
    }
    return true;
}

template <class T>
bool JsonReader::TakeInteger(const Json& value, T& target, std::string_view expected) {
    if constexpr (std::is_signed_v<T>) {
        const auto taken = TakeSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), expected);
        if (taken)
            target = static_cast<T>(*taken);
        return taken.has_value();
    } else {
        const auto taken = TakeUnsigned(value, std::numeric_limits<T>::max(), expected);
        if (taken)
            target = static_cast<T>(*taken);
        return taken.has_value();
    }
}

template <class T>
bool JsonReader::RejectContainer(const Json& value, T& target, std::string_view expected) {
    if (value.is_null() && rules == JsonReading::Strict) {
        target = T{};
        return true;
    }
    return Reject(value, expected);
}

template <class T>
bool JsonReader::TakeList(const Json& value, T& list) {
    if (!value.is_array())
        return RejectContainer(value, list, "a list");
    list.clear();
    for (std::size_t index = 0; index < value.size(); ++index) {
        // A refused element stays in place with its default value when lenient, so that positions hold.
        typename T::value_type item{};
        ReadElement(index, value[index], item);
        if (Failed())
            return false;
        list.push_back(std::move(item));
    }
    return true;
}

template <class T>
bool JsonReader::TakeMap(const Json& value, T& map) {
    if (!value.is_object())
        return RejectContainer(value, map, "an object");
    map.clear();
    for (const auto& [key, member] : value.items()) {
        typename T::mapped_type item{};
        if (ReadMember(key, member, item))
            map[key] = std::move(item);
        if (Failed())
            return false;
    }
    return true;
}

template <class T>
bool JsonReader::TakeRecord(const Json& value, T& record) {
    if (!value.is_object())
        return RejectContainer(value, record, TypeName(typeid(T)));
    const Json* outer = std::exchange(object, &value);
    record.Describe(*this);
    object = outer;
    return !Failed();
}

/// Reads a parsed document into a value (usually a record) by the given rules. Returns the error, empty on
/// success. A strict reading that fails leaves the target partly read: take a fresh one, or use `ParseRecord`.
template <class T>
[[nodiscard]] std::string ReadRecord(const Json& json, T& target, JsonReading rules) {
    JsonReader reader(rules);
    reader.Read(json, target);
    return reader.Error();
}

/// Parses text into a new value. Bad JSON fails whatever the rules.
template <class T>
JsonResult<T> ParseRecord(std::string_view text, JsonReading rules) {
    JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok())
        return {.error = std::move(parsed.error)};
    JsonResult<T> result;
    result.error = ReadRecord(parsed.value, result.value, rules);
    return result;
}

template <class T>
Json WriteRecord(const T& value) {
    return ToJson(value);
}

}  // namespace Reelplot::Engine
