#pragma once

#include "engine/base/names.h"
#include "engine/json/json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A forgiving view of a place in a JSON tree, for code that picks values out by hand: a missing key or index
/// gives a missing node instead of failing, and the `As...` readers convert what they can (the text "5" is 5, a
/// number gives its text) and give the fallback for the rest. The tree must outlive the node.
class JsonNode {
public:
    /// A missing node.
    JsonNode() = default;
    JsonNode(const Json& value) : value(&value) {}

    JsonNode operator[](std::string_view key) const;
    /// Missing when out of range, or not a list.
    JsonNode operator[](int index) const;

    bool Exists() const { return value != nullptr; }
    bool IsNull() const { return value && value->is_null(); }
    bool IsObject() const { return value && value->is_object(); }
    bool IsArray() const { return value && value->is_array(); }
    bool IsString() const { return value && value->is_string(); }
    bool IsNumber() const { return value && value->is_number(); }
    bool IsBool() const { return value && value->is_boolean(); }
    bool Has(std::string_view key) const { return (*this)[key].Exists(); }

    /// Elements of a list or members of an object; 0 for the rest.
    std::size_t Count() const;
    /// The members' names in document order.
    std::vector<std::string> Keys() const;
    /// Elements of a list, or members' values of an object, in order.
    std::vector<JsonNode> Children() const;

    /// Whole numbers; a fraction is cut toward zero and a number out of range is held to it.
    int AsInt(int fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    /// true/false, "true"/"false" in any case, or a number other than 0.
    bool AsBool(bool fallback = false) const;
    /// Text, or a number or bool as text; objects, lists and null give the fallback.
    std::string AsString(std::string_view fallback = {}) const;

    /// Null when missing.
    const Json* Get() const { return value; }

private:
    const Json* value = nullptr;
};

}  // namespace Reelplot::Engine
