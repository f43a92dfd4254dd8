/*
 * Holds the parts of the record reader that do not depend on the field's type: finding members,
 * converting single values and reporting errors. The templates in the header keep the current
 * object and path up to date, ask Member for a value and hand it to a Take function, which returns
 * the converted value or goes through Reject. The first error stays and stops further reading, so
 * a message names the earliest failure.
 */
#include "engine/json/json_record.h"

#include "engine/json/json_numbers.h"

#include <fmt/format.h>

#include <cmath>

namespace Reelplot::Engine {
namespace {

/// Enough of a refused value to recognise it.
std::string ShowValue(const Json& value) {
    constexpr size_t longest = 60;
    std::string text = WriteJson(value);
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    return text;
}

}  // namespace

Json Detail::FloatToJson(float value) {
    return Json(ShortestFloatAsDouble(value));
}

const Json* JsonReader::Member(std::string_view key) const {
    // After a failure each key looks absent, so the remaining fields that Describe lists are left
    // alone.
    if (!object || Failed())
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// The steps "nodes", 2, "nodeId" give 'nodes[2].nodeId'. A key gets a dot only when something
// stands before it.
std::string JsonReader::PathText() const {
    std::string text;
    for (const Step& step : path) {
        if (step.isIndex)
            text += fmt::format("[{}]", step.index);
        else
            text += text.empty() ? std::string(step.key) : "." + std::string(step.key);
    }
    return text.empty() ? "the top" : "'" + text + "'";
}

// When lenient, no error is recorded: the caller sees only false or an empty optional and leaves
// its target as it was.
bool JsonReader::Reject(const Json& value, std::string_view expected) {
    if (rules == JsonReading::Strict && !Failed())
        error = fmt::format("cannot read {} as {}, at {}", ShowValue(value), expected, PathText());
    return false;
}

// Unlike Reject, this also ends a lenient reading.
void JsonReader::Fail(std::string_view message) {
    if (!Failed())
        error = fmt::format("{}, at {}", message, PathText());
}

std::string JsonReader::IntegerName(int bits, bool isSigned) {
    return fmt::format("a {}-bit {}integer", bits, isSigned ? "" : "unsigned ");
}

float JsonReader::NarrowToFloat(double value) {
    return GuardedFloat(value);
}

std::optional<bool> JsonReader::TakeBool(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Lenient reading takes only a real bool. Strict reading adds "true" and "false" as text and
    // whole numbers, but no fractional types: 1 is true, 1.0 is refused.
    if (rules == JsonReading::Strict) {
        if (value.is_string()) {
            if (const std::optional<bool> parsed = ParseBoolText(value.get_ref<const std::string&>()))
                return parsed;
        } else if (value.is_number_integer()) {
            return value.get<std::int64_t>() != 0;
        }
    }
    Reject(value, "true or false");
    return std::nullopt;
}

std::optional<std::int64_t> JsonReader::TakeSigned(const Json& value, std::int64_t min, std::int64_t max,
                                                   std::string_view expected) {
    std::optional<std::int64_t> whole;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Compared while still unsigned, since a number above the signed range would turn negative
        // in the cast and might pass the check below. `max` must not be negative.
        if (number <= static_cast<std::uint64_t>(max))
            whole = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        whole = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        // A float counts under both rules if it is whole: 3.0 gives 3, 3.5 is refused.
        whole = WholeNumberInRange<std::int64_t>(value.get<double>());
    } else if (value.is_string() && rules == JsonReading::Strict) {
        whole = ParseIntegerText<std::int64_t>(value.get_ref<const std::string&>());
    }
    // Narrower types are held to their range here: 300 for an 8-bit signed field is refused, not
    // clamped.
    if (whole && *whole >= min && *whole <= max)
        return whole;
    Reject(value, expected);
    return std::nullopt;
}

std::optional<std::uint64_t> JsonReader::TakeUnsigned(const Json& value, std::uint64_t max, std::string_view expected) {
    std::optional<std::uint64_t> whole;
    if (value.is_number_unsigned()) {
        whole = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, but a tree built in code may hold
        // them as signed. Negative ones are refused, because the cast would turn -1 into the
        // largest 64-bit value.
        if (const auto number = value.get<std::int64_t>(); number >= 0)
            whole = static_cast<std::uint64_t>(number);
    } else if (value.is_number_float()) {
        whole = WholeNumberInRange<std::uint64_t>(value.get<double>());
    } else if (value.is_string() && rules == JsonReading::Strict) {
        whole = ParseIntegerText<std::uint64_t>(value.get_ref<const std::string&>());
    }
    if (whole && *whole <= max)
        return whole;
    Reject(value, expected);
    return std::nullopt;
}

std::optional<double> JsonReader::TakeNumber(const Json& value, std::string_view expected) {
    // Integers beyond 2^53 may lose their last digits in the double.
    if (value.is_number())
        return value.get<double>();
    if (value.is_string() && rules == JsonReading::Strict) {
        if (const std::optional<double> parsed = ParseNumberText(value.get_ref<const std::string&>()))
            return parsed;
    }
    Reject(value, expected);
    return std::nullopt;
}

std::optional<std::string> JsonReader::TakeString(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (rules == JsonReading::Strict) {
        // Null gives empty text only when strict; a lenient reading refuses it and keeps the
        // field's old text.
        if (value.is_null())
            return std::string();
        if (value.is_boolean())
            return value.get<bool>() ? "true" : "false";
        // Must come before the general number case, because WriteJson would turn 3.0 into "3.0"
        // where this gives "3".
        if (value.is_number_float())
            return ShortestDoubleText(value.get<double>());
        if (value.is_number())
            return WriteJson(value);
    }
    Reject(value, "text");
    return std::nullopt;
}

}  // namespace Reelplot::Engine
