#pragma once

#include "story/variable_types.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Reelplot {

/// A story variable's value: a boolean, a 32-bit integer, a 32-bit float, a text, or nothing.
class VariableValue {
public:
    VariableValue() = default;
    VariableValue(bool value) : value(value) {}
    VariableValue(std::int32_t value) : value(value) {}
    VariableValue(float value) : value(value) {}
    VariableValue(std::string value) : value(std::move(value)) {}
    VariableValue(const char* value) : value(std::string(value)) {}

    bool IsNothing() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInt() const { return std::holds_alternative<std::int32_t>(value); }
    bool IsFloat() const { return std::holds_alternative<float>(value); }
    bool IsText() const { return std::holds_alternative<std::string>(value); }

    // Each requires the matching kind.
    bool AsBool() const { return std::get<bool>(value); }
    std::int32_t AsInt() const { return std::get<std::int32_t>(value); }
    float AsFloat() const { return std::get<float>(value); }
    const std::string& AsText() const { return std::get<std::string>(value); }

    /// The form that comparisons and number parsing see: "True"/"False", "5", "0.5", "1E+07", the text itself, and
    /// the empty text for nothing.
    std::string Text() const;
    /// As `Text`, with "null" for nothing, for log lines.
    std::string TextOrNull() const { return IsNothing() ? "null" : Text(); }
    /// The value's own type; nothing counts as String.
    VariableType Type() const;

    /// The same kind and the same value: the integer 3 and the float 3 differ.
    bool operator==(const VariableValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, float, std::string> value;
};

}  // namespace Reelplot
