#pragma once

#include "story/variable_types.h"

#include <string>

namespace Reelplot {

/// A change to a variable.
struct VariableEffect {
    std::string variableName;
    /// The operand as text.
    std::string value;
    VariableEffectOperation operation = VariableEffectOperation::Set;
    /// The layer of the definition made when no definition has `variableName`. Unlike a definition's, it defaults to
    /// Accumulative.
    VariablePersistenceType persistenceType = VariablePersistenceType::Accumulative;
    /// An operand expression used instead of `value`.
    std::string expression;
    bool useExpression = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("variableName", variableName);
        f("value", value);
        f("operation", operation);
        f("persistenceType", persistenceType);
        f("expression", expression);
        f("useExpression", useExpression);
    }
};

}  // namespace Reelplot
