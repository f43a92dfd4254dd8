#pragma once

#include "story/variable_types.h"

#include <string>

namespace Reelplot {

/// A test on a variable, or on an expression when `useExpression` is set.
struct VariableCondition {
    std::string variableName;
    VariableOperation operation = VariableOperation::Equals;
    /// The right-hand side: a number, a text, a variable name or an expression.
    std::string value;
    /// The left-hand side used instead of the variable.
    std::string expression;
    bool useExpression = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("operation", operation);
        f("value", value);
        f("expression", expression);
        f("useExpression", useExpression);
    }
};

}  // namespace Reelplot
