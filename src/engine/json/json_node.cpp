/*
 * Looks up places in a JSON tree and converts the values found there. A node is only a pointer
 * into the tree, null when missing, and a lookup on a missing node gives another missing node, so
 * chained lookups need no checks between them. The number readers share NumberOf and IntegerOf,
 * which try the exact type first and looser conversions after it.
 */
#include "engine/json/json_node.h"

#include "engine/json/json_numbers.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

/// The value as a double if a forgiving reader would see a number in it.
std::optional<double> NumberOf(const Json* value) {
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    if (value->is_boolean())
        return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_string())
        return ParseNumberText(value->get_ref<const std::string&>());
    return std::nullopt;
}

/// Whole numbers are read as integers, so that large ones keep every digit.
template <class I>
I IntegerOf(const Json* value, I fallback) {
    // Unsigned must be tested first, because is_number_integer() is true for it as well. Read as a
    // signed 64-bit value, a number of 2^63 or more would turn negative; here it becomes the
    // largest `I`.
    if (value && value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max()
                                                                                  : static_cast<I>(number);
    }
    // The clamp runs in 64 bits before the cast, so for an int -3000000000 gives -2147483648
    // instead of wrapping.
    if (value && value->is_number_integer())
        return static_cast<I>(std::clamp<std::int64_t>(value->get<std::int64_t>(), std::numeric_limits<I>::min(),
                                                       std::numeric_limits<I>::max()));
    // Text is tried as an integer before NumberOf makes it a double, which would round
    // "9007199254740993" to an even neighbour.
    if (value && value->is_string()) {
        if (const auto whole = ParseIntegerText<std::int64_t>(value->get_ref<const std::string&>()))
            return static_cast<I>(
                std::clamp<std::int64_t>(*whole, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }
    // Takes fractions, bools and text that is no 64-bit integer: "5.9" gives 5, true gives 1, and
    // "99999999999999999999" gives the largest `I`. NaN gives the fallback.
    const std::optional<double> number = NumberOf(value);
    return number ? SaturatingInteger<I>(*number, fallback) : fallback;
}

}  // namespace

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject())
        return {};
    const auto found = value->find(key);
    return found == value->end() ? JsonNode() : JsonNode(*found);
}

JsonNode JsonNode::operator[](int index) const {
    // The library does not check the index of a const list, so the range must be checked here. The
    // negative test comes before the cast, which would make -1 a huge index.
    if (!IsArray() || index < 0 || static_cast<std::size_t>(index) >= value->size())
        return {};
    return JsonNode((*value)[static_cast<std::size_t>(index)]);
}

std::size_t JsonNode::Count() const {
    return IsArray() || IsObject() ? value->size() : 0;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject())
        for (const auto& member : value->items())
            keys.push_back(member.key());
    return keys;
}

std::vector<JsonNode> JsonNode::Children() const {
    std::vector<JsonNode> children;
    // `child` has to be a reference into the tree, as the node keeps its address; a copy would be
    // gone after its turn of the loop.
    if (IsArray() || IsObject())
        for (const Json& child : *value)
            children.emplace_back(child);
    return children;
}

int JsonNode::AsInt(int fallback) const {
    return IntegerOf<int>(value, fallback);
}

std::int64_t JsonNode::AsLong(std::int64_t fallback) const {
    return IntegerOf<std::int64_t>(value, fallback);
}

float JsonNode::AsFloat(float fallback) const {
    const std::optional<double> number = NumberOf(value);
    return number ? GuardedFloat(*number) : fallback;
}

bool JsonNode::AsBool(bool fallback) const {
    if (!value)
        return fallback;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // Words are tried before numbers: "TRUE" gives true, "0" false, "2" true, and "maybe"
        // reaches the fallback.
        if (const std::optional<bool> word = ParseBoolText(text))
            return *word;
        if (const std::optional<double> number = ParseNumberText(text))
            return *number != 0;
    }
    return fallback;
}

std::string JsonNode::AsString(std::string_view fallback) const {
    if (IsString())
        return value->get<std::string>();
    if (IsBool())
        return value->get<bool>() ? "true" : "false";
    // Floats do not go through WriteJson, which would give "3.0" for 3.0 and "null" for NaN; this
    // gives "3" and "NaN".
    if (value && value->is_number_float())
        return ShortestDoubleText(value->get<double>());
    if (IsNumber())
        return WriteJson(*value);
    return std::string(fallback);
}

}  // namespace Reelplot::Engine
