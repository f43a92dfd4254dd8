#pragma once

#include "engine/base/type_name.h"
#include "engine/json/json_numbers.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Reelplot {

/// The tree the general reader reads. Its objects are sorted maps, so that a record with many fields finds each
/// key quickly; story documents hold thousands of such records.
using GeneralJson = nlohmann::json;

class GeneralJsonReader;

namespace GeneralJsonDetail {

template <class T>
concept GeneralRecord = requires(T& record, GeneralJsonReader& reader) {
    record.Describe(reader);
};

template <class T>
concept GeneralMap = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&std::same_as<typename T::key_type, std::string>;

template <class T>
concept GeneralList = !GeneralMap<T> && !std::same_as<T, std::string> && requires(T & list) {
    typename T::value_type;
    list.clear();
    list.emplace_back();
    list.back();
};

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool unsupported = false;

}  // namespace GeneralJsonDetail

/// The reader of story documents, variable definitions, achievements and bullet comments. A key is matched to a
/// field exactly, else without regard to letter case; keys without a field are ignored and a missing key keeps
/// what the record was constructed with. Values convert to the field's type where that is lossless (the text "5"
/// reads as a number, a number as its text); anything else fails the whole document with an error that names the
/// value and where it stands. Null empties a text, a list, a map or a record, but fails a number, a bool or an
/// enumeration.
class GeneralJsonReader {
public:
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    /// A field of the record being read.
    template <class T>
    void operator()(std::string_view key, T& field) {
        if (Failed())
            return;
        if (const GeneralJson* value = Member(key)) {
            path.push_back({key, 0, false});
            Read(*value, field);
            path.pop_back();
        }
    }

    /// A field with a reader of its own, called as `read(reader, value)` when the key is there. The writer is for
    /// the engine's writer, which shares the record's field list.
    template <class ReadValue, class Write>
    void Custom(std::string_view key, ReadValue&& read, const Write&) {
        if (Failed())
            return;
        if (const GeneralJson* value = Member(key)) {
            path.push_back({key, 0, false});
            read(*this, *value);
            path.pop_back();
        }
    }

    /// Reads a value at the current place; false when it was refused, which fails the document.
    template <class T>
    bool Read(const GeneralJson& value, T& target);

    /// Fails the document at the current place.
    void Fail(std::string_view message);
    /// Fails the document because `value` is not `expected`; always false.
    bool Reject(const GeneralJson& value, std::string_view expected);

private:
    struct Step {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };

    const GeneralJson* Member(std::string_view key) const;
    std::string PathText() const;

    bool TakeBool(const GeneralJson& value, bool& target);
    bool TakeText(const GeneralJson& value, std::string& target);
    bool TakeReal(const GeneralJson& value, double& target);
    /// `enumType` names what was expected when the number is for an enumeration.
    bool TakeSigned(const GeneralJson& value, std::int64_t min, std::int64_t max, std::int64_t& target,
                    const std::type_info* enumType);

    template <class T>
    bool TakeInteger(const GeneralJson& value, T& target, const std::type_info* enumType = nullptr) {
        static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t), "no 64-bit unsigned fields");
        std::int64_t whole = 0;
        if (!TakeSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), whole, enumType))
            return false;
        target = static_cast<T>(whole);
        return true;
    }

    template <class T>
    bool TakeList(const GeneralJson& value, T& list) {
        if (value.is_null()) {
            list.clear();
            return true;
        }
        if (!value.is_array())
            return Reject(value, "a list");
        list.clear();
        for (std::size_t index = 0; index < value.size(); ++index) {
            // Built in place: a node is large, and constructing it draws its id.
            list.emplace_back();
            path.push_back({{}, index, true});
            const bool taken = Read(value[index], list.back());
            path.pop_back();
            if (!taken)
                return false;
        }
        return true;
    }

    template <class T>
    bool TakeMap(const GeneralJson& value, T& map) {
        if (value.is_null()) {
            map.clear();
            return true;
        }
        if (!value.is_object())
            return Reject(value, "an object");
        map.clear();
        for (const auto& [key, member] : value.items()) {
            typename T::mapped_type item{};
            path.push_back({key, 0, false});
            const bool taken = Read(member, item);
            path.pop_back();
            if (!taken)
                return false;
            map[key] = std::move(item);
        }
        return true;
    }

    template <class T>
    bool TakeRecord(const GeneralJson& value, T& record) {
        if (value.is_null()) {
            record = T{};
            return true;
        }
        if (!value.is_object())
            return Reject(value, Engine::TypeName(typeid(T)));
        const GeneralJson* outer = std::exchange(object, &value);
        record.Describe(*this);
        object = outer;
        return !Failed();
    }

    std::vector<Step> path;
    /// The object whose members `Describe` is asking for.
    const GeneralJson* object = nullptr;
    std::string error;
};

template <class T>
bool GeneralJsonReader::Read(const GeneralJson& value, T& target) {
    if (Failed())
        return false;
    if constexpr (std::same_as<T, GeneralJson>) {
        target = value;
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        return TakeBool(value, target);
    } else if constexpr (std::is_integral_v<T>) {
        return TakeInteger(value, target);
    } else if constexpr (std::is_floating_point_v<T>) {
        double real = 0;
        if (!TakeReal(value, real))
            return false;
        target = std::same_as<T, float> ? Engine::GuardedFloat(real) : static_cast<T>(real);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!TakeInteger(value, number, &typeid(T)))
            return false;
        target = T{number};
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        return TakeText(value, target);
    } else if constexpr (GeneralJsonDetail::isOptional<T>) {
        if (value.is_null()) {
            target.reset();
            return true;
        }
        typename T::value_type item = target ? std::move(*target) : typename T::value_type{};
        if (!Read(value, item))
            return false;
        target = std::move(item);
        return true;
    } else if constexpr (GeneralJsonDetail::GeneralMap<T>) {
        return TakeMap(value, target);
    } else if constexpr (GeneralJsonDetail::GeneralList<T>) {
        return TakeList(value, target);
    } else if constexpr (GeneralJsonDetail::GeneralRecord<T>) {
        return TakeRecord(value, target);
    } else {
        static_assert(GeneralJsonDetail::unsupported<T>, "no JSON form for this type: give its field a Custom reader");
    }
}

/// A value read from a document, or why the document failed.
template <class T>
struct GeneralJsonResult {
    /// Null when the document failed, or when it was the literal null.
    std::unique_ptr<T> value;
    /// Empty on success.
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Parses `text` with the library's own parser, which never recurses, so a deeply nested text cannot exhaust the
/// stack. Returns the error, empty on success.
std::string ParseGeneralJson(std::string_view text, GeneralJson& tree);

/// Reads a parsed document into `target`. Returns the error, empty on success; a failed reading leaves the target
/// partly read.
template <class T>
[[nodiscard]] std::string ReadGeneralJson(const GeneralJson& json, T& target) {
    GeneralJsonReader reader;
    reader.Read(json, target);
    return reader.Error();
}

/// Parses and reads a whole document into a new record.
template <class T>
GeneralJsonResult<T> ReadGeneralJsonText(std::string_view text) {
    GeneralJsonResult<T> result;
    GeneralJson tree;
    result.error = ParseGeneralJson(text, tree);
    if (!result.Ok() || tree.is_null())
        return result;
    auto record = std::make_unique<T>();
    result.error = ReadGeneralJson(tree, *record);
    if (result.Ok())
        result.value = std::move(record);
    return result;
}

}  // namespace Reelplot
