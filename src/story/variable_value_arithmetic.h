#pragma once

#include "story/variable_value.h"

namespace Reelplot {

// Arithmetic on values as effects and layers combine them. Two integers stay integers (wrapping on overflow), two
// floats stay floats, and values of other kinds meet as floats when both texts are numbers; otherwise the result is
// `b`. Nothing on either side gives the other side.

/// Two booleans give their logical or.
VariableValue AddValues(const VariableValue& a, const VariableValue& b);
VariableValue CombineValues(const VariableValue& a, const VariableValue& b);
VariableValue SubtractValues(const VariableValue& a, const VariableValue& b);
VariableValue MultiplyValues(const VariableValue& a, const VariableValue& b);
/// Integers divide truncating toward zero; a zero divisor gives 0.
VariableValue DivideValues(const VariableValue& a, const VariableValue& b);

/// Nothing is 0, a boolean 1 or 0, a text its number (read leniently) or 0.
float ConvertToFloat(const VariableValue& value);

}  // namespace Reelplot
