/*
 * Derives a value's text and type from the kind it holds.
 */
#include "story/variable_value.h"

#include "engine/text/number_format.h"

namespace Reelplot {

std::string VariableValue::Text() const {
    if (IsBool())
        return FormatBool(AsBool());
    if (IsInt())
        return FormatInt(AsInt());
    if (IsFloat())
        return FormatFloat(AsFloat());
    if (IsText())
        return AsText();
    return {};
}

VariableType VariableValue::Type() const {
    if (IsBool())
        return VariableType::Boolean;
    if (IsInt())
        return VariableType::Integer;
    if (IsFloat())
        return VariableType::Float;
    // Nothing ends up here along with text, so saving it under its own type stores an empty
    // string.
    return VariableType::String;
}

}  // namespace Reelplot
